/*
 * XORs bytes in place with a repeating key, unless an installed hook takes over the work. Applying
 * the same key and position twice restores the input. All three methods share the one hook object,
 * which is held without a lock.
 */
#include "resources/SecurityUtils.h"

#include <cstring>
#include <utility>
#include <vector>

namespace Velmo::AssetBuilder {

namespace {
SecurityUtils::DecryptHook& Hook() {
    static SecurityUtils::DecryptHook hook;
    return hook;
}
} // namespace

void SecurityUtils::Decrypt(std::span<std::uint8_t> bytes, std::string_view key, std::uint64_t position) {
    if (Hook()) {
        // The hook is not told the position.
        Hook()(bytes, key);
        return;
    }
    if (key.empty())
        return;
    const std::size_t n = key.size();
    // Phase of the first byte: with a key of 5 bytes and position 12, k is 2.
    std::size_t k = static_cast<std::size_t>(position % n);
    // Whole blocks of a multiple of the key length against the key repeated, so the
    // phase is the same at every block start and the inner loop vectorises.
    const std::size_t block = n * ((4096 + n - 1) / n);
    std::size_t i = 0;
    if (bytes.size() >= 2 * block) {
        // The extra n bytes leave room to start at k, which is at most n - 1, and still read a
        // whole block.
        std::vector<std::uint8_t> pattern(block + n);
        for (std::size_t j = 0; j < pattern.size(); ++j)
            pattern[j] = static_cast<std::uint8_t>(key[j % n]);
        const std::uint8_t* p = pattern.data() + k;
        std::uint8_t* out = bytes.data();
        for (; i + block <= bytes.size(); i += block) {
            std::size_t j = 0;
            for (; j + 8 <= block; j += 8) {
                std::uint64_t a;
                std::uint64_t b;
                // memcpy lets the eight bytes lie at unaligned addresses.
                std::memcpy(&a, out + i + j, 8);
                std::memcpy(&b, p + j, 8);
                a ^= b;
                std::memcpy(out + i + j, &a, 8);
            }
            for (; j < block; ++j)
                out[i + j] ^= p[j];
        }
    }
    // i is a multiple of n here, so k still fits the remaining bytes.
    for (; i < bytes.size(); ++i) {
        bytes[i] ^= static_cast<std::uint8_t>(key[k]);
        if (++k == n)
            k = 0;
    }
}

bool SecurityUtils::HasDecryptHook() {
    return static_cast<bool>(Hook());
}

void SecurityUtils::SetDecryptHook(DecryptHook hook) {
    Hook() = std::move(hook);
}

} // namespace Velmo::AssetBuilder
