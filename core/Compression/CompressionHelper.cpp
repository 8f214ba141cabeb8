#include "core/Compression/CompressionHelper.h"

#include <cstdint>
#include <string>

#include <zlib.h>

namespace Velmo::Compression {

namespace {

constexpr int kGzip = 15 + 16; // largest window, gzip wrapper
constexpr size_t kBlock = 50000;

[[noreturn]] void Fail(const char* step, int code, const z_stream& z) {
    throw CompressionError(std::string("gzip ") + step + " failed: " + (z.msg ? z.msg : zError(code)));
}

} // namespace

CompressionHelper::Bytes CompressionHelper::ZipCompress(std::span<const std::uint8_t> data) {
    z_stream z{};
    int rc = deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzip, 8, Z_DEFAULT_STRATEGY);
    if (rc != Z_OK)
        Fail("compression", rc, z);
    Bytes out(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    rc = deflate(&z, Z_FINISH);
    const uLong written = z.total_out;
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        Fail("compression", rc, z);
    out.resize(written);
    return out;
}

CompressionHelper::Bytes CompressionHelper::ZipDecompress(std::span<const std::uint8_t> data) {
    return ZipDecompress(data, SIZE_MAX);
}

CompressionHelper::Bytes CompressionHelper::ZipDecompress(std::span<const std::uint8_t> data, std::size_t maxOutput) {
    z_stream z{};
    int rc = inflateInit2(&z, kGzip);
    if (rc != Z_OK)
        Fail("decompression", rc, z);
    struct End {
        z_stream& z;
        ~End() { inflateEnd(&z); }
    } end{z};
    Bytes out;
    out.reserve(kBlock);
    std::uint8_t block[kBlock];
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    for (;;) {
        z.next_out = block;
        z.avail_out = kBlock;
        rc = inflate(&z, Z_NO_FLUSH);
        const size_t got = kBlock - z.avail_out;
        if (got > maxOutput - out.size())
            throw CompressionError("gzip decompression failed: the content is larger than " +
                                   std::to_string(maxOutput) + " bytes");
        out.insert(out.end(), block, block + got);
        if (rc == Z_STREAM_END) {
            if (z.avail_in == 0)
                return out;
            // Another member follows.
            rc = inflateReset(&z);
            if (rc != Z_OK)
                Fail("decompression", rc, z);
            continue;
        }
        if (rc == Z_OK)
            continue;
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
            throw CompressionError("gzip decompression failed: the stream is cut short");
        Fail("decompression", rc, z);
    }
}

CompressionHelper::Bytes CompressionHelper::ZipDecompress(std::span<const std::uint8_t> data, int index, int length) {
    if (index < 0 || length < 0 || static_cast<size_t>(index) + static_cast<size_t>(length) > data.size())
        throw std::out_of_range("ZipDecompress: slice " + std::to_string(index) + "+" + std::to_string(length) +
                                " is outside the " + std::to_string(data.size()) + " bytes");
    return ZipDecompress(data.subspan(static_cast<size_t>(index), static_cast<size_t>(length)));
}

} // namespace Velmo::Compression
