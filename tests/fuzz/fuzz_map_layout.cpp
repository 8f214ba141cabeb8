// libFuzzer harness: a fixed ball layout's stored form over any text. A bad text must
// fail with Engine::JsonError, never crash; a good one must write back and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "match/map/MapConfigure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto map = MapConfigure::FromJson(text);
        auto again = MapConfigure::FromJson(map->ToJson().dump());
        if (again->BallInfos.size() != map->BallInfos.size())
            __builtin_trap();
    } catch (const Engine::JsonError&) {
    }
    return 0;
}
