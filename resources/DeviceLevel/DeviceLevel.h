#pragma once

// Grades the device into one of the configured tiers once per run (until Clear),
// applies the tier's quality, frame rates and render resolution, and maps an asset
// group id to the tier's asset path. The tiers come from the settings section
// DeviceLevelSettings of the settings asset (or from UseSettings). Main thread.
//
// Android tiers qualify by their conditions, iPhone tiers by model version ranges,
// and any tier by a device model prefix; the first tier of the platform's list that
// qualifies wins (desktops use the iOS list), else the platform's default index.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "resources/DeviceLevel/DeviceLevelSettings.h"
#include "resources/DeviceLevel/IOSDeviceType.h"

namespace Velmo::DeviceLevel {

class DeviceLevel {
public:
    // The settings section (loaded on first use), or null when there is none.
    static const DeviceLevelSettings* GetDeviceLevelSettings();
    // The chosen tier (chosen on first use), or null when none qualifies or exists.
    static const DeviceLevelItemData* DeviceLevelData();
    // The chosen tier's position in GetAllLevels(); -1 without a tier.
    static int AssetIndex();

    static const DeviceLevelItemData* GetCurrentLevelItem();
    static const DeviceLevelItemData* GetDefaultLevelItem();
    static bool TestAllCondition(const std::vector<DeviceLevelConditionItemData>& items);
    static bool IsMeet(float a, CalculateFunction f, float b);
    static IOSDeviceType GetIOSType();
    // Major and minor model version (x, y); (0, 0) when the model text has none.
    static Engine::Vector2Int GetIOSVersion(IOSDeviceType type);
    static bool CheckIOSRange(IOSDeviceType type, Engine::Vector2Int version, const DeviceLevelItemData& item);
    // The display's (xdpi, ydpi); 0 where the platform does not report it.
    static std::pair<float, float> GetAndroidDpi();
    // The tier's asset path of a group; none without a tier, group or tier entry.
    static std::optional<std::string> GetAssetPath(const std::string& groupId);
    // Sets quality, target frame rate, fixed step and (Android) the render resolution.
    static void ApplyLevelConfig();
    // Forgets the settings and the tier.
    static void Clear();
    // Uses these settings instead of the settings asset's section (null: none) until Clear.
    static void UseSettings(std::shared_ptr<const DeviceLevelSettings> settings);
};

} // namespace Velmo::DeviceLevel
