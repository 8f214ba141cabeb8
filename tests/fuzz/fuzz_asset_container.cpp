// libFuzzer harness: the asset container reader over any bytes (downloaded
// containers are outside input): the zip archive, its index "container.json" and
// the loads of every asset it names. Whatever opens keeps its entries inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/AssetContainer.h"
#include "platform/engine/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto c = Engine::AssetContainer::OpenFromMemory(std::vector<std::uint8_t>(data, data + size), 0, error);
    if (!c) {
        if (error.empty())
            std::abort();
        return 0;
    }
    for (const auto& e : c->entries()) {
        if (e.entry.empty() || e.entry.front() == '/' || e.entry == ".." || e.entry.starts_with("../") ||
            e.entry.find("/../") != std::string::npos || e.entry.ends_with("/.."))
            std::abort();
        c->LoadAll(e.name, error);
    }
    c->Unload(true);
    Engine::Runtime::Reset();
    return 0;
}
