// libFuzzer harness: the opponent's data-text readers ("AIParamConfig", "AIAbilityConfig")
// over any text. A bad text must fail with std::runtime_error, never crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "ai/AIParamHelper.h"
#include "platform/engine/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    using Voru::Core::AI::AIParamHelper;
    try {
        for (const auto& row : AIParamHelper::ParseAIParamModels(text)) {
            (void)(row.id + row.deviation);
        }
    } catch (const std::runtime_error&) {
    }
    try {
        for (const auto& row : AIParamHelper::ParseAIAbilityModels(text)) {
            (void)(row.param_idx + static_cast<int>(row.desc.size()));
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
