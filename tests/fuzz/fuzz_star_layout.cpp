// libFuzzer harness: the star challenge's layout as the scripts give it (entries of "x"
// and "y" texts, or none). Lines are entries, "x,y" or "-" for an entry that is no
// table. Any layout gives 15 slots of whole numbers or (0,0), never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "match/StarChallengeGameManager.h"
#include "platform/engine/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Debug::Capture quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    StarChallengeGameManager::Layout layout;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const size_t comma = line.find(',');
        if (line == "-" || comma == std::string_view::npos) {
            layout.emplace_back();
        } else {
            layout.push_back(StarChallengeGameManager::LayoutEntry{std::string(line.substr(0, comma)),
                                                                   std::string(line.substr(comma + 1))});
        }
    }
    const auto slots = StarChallengeGameManager::LayoutSlots(layout);
    if (slots.size() != 15)
        __builtin_trap();
    for (const auto& s : slots)
        if (!std::isfinite(s.x) || !std::isfinite(s.y) || s.x != std::floor(s.x) || s.y != std::floor(s.y))
            __builtin_trap();
    return 0;
}
