#include "resources/SecurityUtils.h"

#include <utility>

namespace Velmo::AssetBuilder {

namespace {
SecurityUtils::DecryptHook& Hook() {
    static SecurityUtils::DecryptHook hook;
    return hook;
}
} // namespace

void SecurityUtils::Decrypt(std::span<std::uint8_t> bytes, std::string_view key, std::uint64_t position) {
    if (Hook()) {
        Hook()(bytes, key);
        return;
    }
    if (key.empty())
        return;
    std::size_t k = static_cast<std::size_t>(position % key.size());
    for (std::uint8_t& b : bytes) {
        b ^= static_cast<std::uint8_t>(key[k]);
        if (++k == key.size())
            k = 0;
    }
}

void SecurityUtils::SetDecryptHook(DecryptHook hook) {
    Hook() = std::move(hook);
}

} // namespace Velmo::AssetBuilder
