// libFuzzer harness: the stored template reader over any text, with the component
// types "A" and "B" registered. A refused template has a reason; a read one writes a
// form that reads back and writes the same again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Templates.h"
#include "tests/fuzz/StoredRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        for (const char* type : {"A", "B"})
            Engine::Templates::Register(type, [](Engine::GameObject&, const Engine::TemplateAsset::Component&) {});
        return true;
    }();
    (void)registered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckStoredRoundTrip("Template", text, true);
    return 0;
}
