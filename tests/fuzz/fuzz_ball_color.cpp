// libFuzzer harness: the guide line's colour set (a JSON content file). Any text must
// give a set or none, never crash; a set holds only finite numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "match/guideline/BallColor.h"

namespace {
bool Finite(Engine::float4 c) {
    return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z) && std::isfinite(c.w);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto set = BallColor::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (set) {
        for (const auto& c : set->ballColors)
            if (!Finite(c))
                __builtin_trap();
        if (!Finite(set->ballChecker_incorrect) || !std::isfinite(set->ballPath_marker_incorrect_alphaMulti))
            __builtin_trap();
    }
    return 0;
}
