// libFuzzer harness: the developer server selector's read of the maker's server list
// (UICheckHotfix::ParseServerList: a JSON object whose "data" is an object or a text
// holding one).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/JsonUtil.h"
#include "update/UICheckHotfix.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)UICheckHotfix::ParseServerList(text);
    } catch (const Engine::JsonError&) {
    }
    return 0;
}
