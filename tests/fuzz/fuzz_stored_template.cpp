// libFuzzer harness: the stored template reader over any text, with the component
// types "A" and "B" and the engine's own registered. A refused template has a reason;
// a read one writes a form that reads back and writes the same again, and its tree is
// made (the engine types reading their properties) or refused with an error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineComponentTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/engine/Templates.h"
#include "tests/fuzz/StoredRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        for (const char* type : {"A", "B"})
            Engine::Templates::Register(type, [](Engine::GameObject&, const Engine::TemplateAsset::Component&) {});
        Engine::EngineComponentTemplates::Register();
        return true;
    }();
    (void)registered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckStoredRoundTrip("Template", text, true);
    std::string error;
    auto asset = Engine::StoredAssets::Read("Template", "f", text, error);
    if (auto* t = dynamic_cast<Engine::TemplateAsset*>(asset.get())) {
        Engine::Debug::Capture quiet;
        if (Engine::GameObject* go = t->Instantiate())
            Engine::Object::DestroyImmediate(go);
        else if (quiet.Count(Engine::LogType::Error) == 0)
            std::abort(); // a tree refused without a word
    }
    return 0;
}
