// libFuzzer harness: the device tiers' settings section over any JSON text (from the
// settings asset or the server), then the tier choice, asset paths and the applied
// settings on each platform with display metrics from the input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/Runtime.h"
#include "platform/native/Device.h"
#include "resources/DeviceLevel/DeviceLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        return true;
    }();
    (void)quiet;
    using namespace Velmo::DeviceLevel;
    float dpi[2] = {0.0f, 0.0f};
    if (size >= sizeof dpi) {
        std::memcpy(dpi, data, sizeof dpi);
        data += sizeof dpi;
        size -= sizeof dpi;
    }
    auto settings = std::make_shared<DeviceLevelSettings>();
    try {
        settings->FillFromJson(Engine::JsonUtil::Parse(std::string(reinterpret_cast<const char*>(data), size)),
                               "DeviceLevelSettings");
    } catch (const Engine::JsonError&) {
        return 0;
    }
    for (int platform : {0, 1, 2}) {
        Engine::Runtime::Reset();
        Native::Device::Update([&](Native::DeviceFacts& f) {
            f.platform = platform;
            f.deviceModel = platform == 1 ? "iPhone12,3" : "Pixel 7";
            f.displayXdpi = dpi[0];
            f.displayYdpi = dpi[1];
        });
        DeviceLevel::UseSettings(settings);
        (void)DeviceLevel::DeviceLevelData();
        for (const auto& group : settings->AssetsGroupData)
            (void)DeviceLevel::GetAssetPath(group.GroupID);
        DeviceLevel::ApplyLevelConfig();
    }
    DeviceLevel::Clear();
    Native::Device::Reset();
    return 0;
}
