#pragma once

// Gzip (RFC 1952) of byte arrays: manifests and compressed network bodies.
// Stateless; any thread. A stream that is not gzip, corrupt or cut short throws
// CompressionError with zlib's reason, and nothing is returned.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace Velmo::Compression {

class CompressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CompressionHelper {
    // Take part in no operation.
    inline static int compressCount = 0;
    inline static int MaxStreamLength = 65536;

    using Bytes = std::vector<std::uint8_t>;

    // One gzip member at zlib's default level.
    static Bytes ZipCompress(std::span<const std::uint8_t> data);
    // Every member of the stream, concatenated.
    static Bytes ZipDecompress(std::span<const std::uint8_t> data);
    // The same, refused with CompressionError once the output would pass maxOutput
    // bytes (a small stream that unpacks to gigabytes).
    static Bytes ZipDecompress(std::span<const std::uint8_t> data, std::size_t maxOutput);
    // The slice [index, index + length); a slice outside data throws std::out_of_range.
    static Bytes ZipDecompress(std::span<const std::uint8_t> data, int index, int length);
};

} // namespace Velmo::Compression
