// libFuzzer harness: the settings readers over any JSON text: a section's JSON (the
// core section through the settings asset, as server JSON and as a typed override),
// the settings asset itself as the content loader returns it, and the tunables'
// server configuration.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Setting/ConfigLoader.h"
#include "core/Setting/VelmoSetting.h"
#include "core/VelmoCoreSetting.h"
#include "platform/engine/Debug.h"

namespace {

class Loader : public Velmo::Setting::IFileLoader {
public:
    std::string text;
    std::optional<std::string> LoadOriginalAsset(const std::string&) override { return text; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Velmo::Setting::VelmoSetting;
    static const bool quiet = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    Loader loader;
    loader.text = text;
    VelmoSetting::Reset();
    VelmoSetting::Init(&loader); // the packaged asset may be missing; then the reload path alone
    VelmoSetting::ReLoadLocalSettingsAfterHotFix();
    if (VelmoSetting* s = VelmoSetting::Instance()) {
        for (const auto& name : s->SettingsName)
            (void)s->GetObjectSetting<Velmo::Core::VelmoCoreSetting>(name);
        s->SetWebSettings("json_VelmoCoreSetting", text);
        (void)s->GetObjectSettingWithDefaultName<Velmo::Core::VelmoCoreSetting>();
        s->SetWebSettings("json_VelmoCoreSetting", text, "Velmo.Core.VelmoCoreSetting");
        if (auto core = s->GetObjectSettingWithDefaultName<Velmo::Core::VelmoCoreSetting>())
            (void)core->ConvertToJson();
    }

    static ConfigLoader config;
    try {
        config.configJson = Engine::JsonUtil::Parse(text);
    } catch (const Engine::JsonError&) {
        config.configJson.reset();
    }
    for (const char* key : {"physicsG", "trajectoryHitBoardCount", "BallRadiusScale", "perfectFunctionIndex"})
        config.LoadFromJson(key);
    return 0;
}
