#pragma once

// The device tiers' settings section: the tiers of each platform, the default tier
// when none qualifies, and the per-tier asset groups.

#include <string>
#include <tuple>
#include <vector>

#include "core/Setting/EditorSettingBase.h"
#include "resources/DeviceLevel/AssetsGroupItemData.h"
#include "resources/DeviceLevel/DeviceLevelItemData.h"

namespace Velmo::DeviceLevel {

class DeviceLevelSettings : public Setting::SettingSection<DeviceLevelSettings> {
public:
    std::string GetName() const override { return "设备分级配置"; }

    std::string EditorLevel;
    int AndroidDefaultLevel = 0;
    int IOSDefaultLevel = 0;
    std::vector<DeviceLevelItemData> AndroidLevelConfigs;
    std::vector<DeviceLevelItemData> IOSLevelConfigs;
    std::vector<AssetsGroupItemData> AssetsGroupData;

    // The Android tiers' distinct names in order, then the iOS ones not seen yet; a
    // name's position is its tier's asset index.
    std::vector<std::string> GetAllLevels() const;

    static auto Members() {
        using S = DeviceLevelSettings;
        return std::make_tuple(Engine::Member("EditorLevel", &S::EditorLevel),
                               Engine::Member("AndroidDefaultLevel", &S::AndroidDefaultLevel),
                               Engine::Member("IOSDefaultLevel", &S::IOSDefaultLevel),
                               Engine::Member("AndroidLevelConfigs", &S::AndroidLevelConfigs),
                               Engine::Member("IOSLevelConfigs", &S::IOSLevelConfigs),
                               Engine::Member("AssetsGroupData", &S::AssetsGroupData));
    }
};

} // namespace Velmo::DeviceLevel
