#pragma once

// The container cipher: each byte XOR the low eight bits of the key character at
// (its position modulo the key length). Its own inverse. A hook may replace it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace Velmo::AssetBuilder {

class SecurityUtils {
public:
    using DecryptHook = std::function<void(std::span<std::uint8_t> bytes, std::string_view key)>;

    // Deciphers bytes in place with the key, as if the first byte stood at stream
    // position `position` (a chunk of a file keeps the file's key phase). An empty key
    // leaves the bytes unchanged: there is nothing to divide the position by.
    static void Decrypt(std::span<std::uint8_t> bytes, std::string_view key, std::uint64_t position = 0);
    // Replaces the default cipher (none: the default again).
    static void SetDecryptHook(DecryptHook hook);
    // A hook sees whole buffers only (it is given no position).
    static bool HasDecryptHook();
};

} // namespace Velmo::AssetBuilder
