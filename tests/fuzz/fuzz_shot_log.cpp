// libFuzzer harness: a shot log file's text. A bad text must fail with
// Engine::JsonError, never crash; a good one must write back and read again equal.
#include <cstddef>
#include <cstdint>
#include <string>

#include "match/PhyLogListInfo.h"
#include "platform/engine/JsonUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        PhyLogListInfo log = PhyLogListInfo::FromJson(text);
        PhyLogListInfo again = PhyLogListInfo::FromJson(log.ToJson());
        if (again.data.size() != log.data.size() || again.ToJson() != log.ToJson())
            __builtin_trap();
    } catch (const Engine::JsonError&) {
    }
    return 0;
}
