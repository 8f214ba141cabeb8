#pragma once

// The digest and hash core every helper forwards to: MD5 (OpenSSL's EVP) as 32
// lowercase hex digits, and the stable text hash, which runs over UTF-16 code units
// (the managed side's characters) so it gives the same value for the same text on
// every run and platform.

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Velmo::Core::Tools {

// Message: "GenerateMD5File() fail, error:" followed by the cause.
class DigestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Digest {
    static constexpr const char* MD5_FAILURE = "GenerateMD5File() fail, error:";

    static std::string Md5Hex(std::span<const std::uint8_t> data);
    static std::string Md5Hex(std::string_view bytes);
    // Streams the file (a regular file of any size). Throws DigestError.
    static std::string Md5HexFile(const std::filesystem::path& file);

    // Two lanes from 5381 over the code units taken in pairs, stopping at the end or a
    // NUL unit; lane 1 + lane 2 × 1566083941, wrapping at 32 bits.
    static std::int32_t StableHash(std::u16string_view text);
    // The same over the UTF-16 form of UTF-8 text.
    static std::int32_t StableHash(std::string_view utf8);
};

} // namespace Velmo::Core::Tools
