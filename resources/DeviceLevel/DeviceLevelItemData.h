#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Members.h"
#include "resources/DeviceLevel/DeviceLevelConditionItemData.h"
#include "resources/DeviceLevel/IOSDeviceVersionRange.h"

namespace Velmo::DeviceLevel {

// A device tier: how a device qualifies for it and what it applies.
struct DeviceLevelItemData {
    std::string LevelName = "High";
    std::vector<DeviceLevelConditionItemData> Conditions; // Android
    std::vector<IOSDeviceVersionRange> VersionRange;      // iPhone players
    float GameFrame = 60.0f;                              // target frames per second
    float PhysicsFrame = 60.0f;                           // fixed steps per second
    int Quality = 0;                                      // engine quality level
    float Dpi = 320.0f;
    float DpiRatioMax = 1.0f;
    float DpiRatioMin = 0.5f;
    std::vector<std::string> DeviceModles; // device model prefixes (any platform)

    static auto Members() {
        using S = DeviceLevelItemData;
        return std::make_tuple(
            Engine::Member("LevelName", &S::LevelName), Engine::Member("Conditions", &S::Conditions),
            Engine::Member("VersionRange", &S::VersionRange), Engine::Member("GameFrame", &S::GameFrame),
            Engine::Member("PhysicsFrame", &S::PhysicsFrame), Engine::Member("Quality", &S::Quality),
            Engine::Member("Dpi", &S::Dpi), Engine::Member("DpiRatioMax", &S::DpiRatioMax),
            Engine::Member("DpiRatioMin", &S::DpiRatioMin), Engine::Member("DeviceModles", &S::DeviceModles));
    }
};

} // namespace Velmo::DeviceLevel
