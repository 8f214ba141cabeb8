// libFuzzer harness: gzip decompression over any bytes (manifests and compressed
// network bodies); whatever decompresses compresses and decompresses back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/Compression/CompressionHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Velmo::Compression::CompressionHelper;
    try {
        const auto out = CompressionHelper::ZipDecompress(std::span(data, size));
        if (CompressionHelper::ZipDecompress(CompressionHelper::ZipCompress(out)) != out)
            std::abort();
    } catch (const Velmo::Compression::CompressionError&) {
    }
    return 0;
}
