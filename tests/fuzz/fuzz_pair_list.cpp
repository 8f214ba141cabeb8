// libFuzzer harness: the test match's list of skill pairs (a server reply or a pairs
// file) over any text. A bad text must fail with std::runtime_error, never crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "ai/AIBattleHttpHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const auto& pair : AIBattleHttpHelper::ParsePairs(text)) {
            (void)(pair.ai1.id + pair.ai2.roomId);
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
