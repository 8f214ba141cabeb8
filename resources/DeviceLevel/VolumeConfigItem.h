#pragma once

#include <string>
#include <tuple>

#include "platform/engine/Members.h"
#include "resources/DeviceLevel/VolumeToggle.h"

namespace Velmo::DeviceLevel {

// The post-processing effects a volume keeps on one tier.
struct VolumeConfigItem {
    std::string LevelName;
    VolumeToggle VolumeToggles = VolumeToggle::None; // flags

    static auto Members() {
        return std::make_tuple(Engine::Member("LevelName", &VolumeConfigItem::LevelName),
                               Engine::Member("VolumeToggles", &VolumeConfigItem::VolumeToggles));
    }
};

} // namespace Velmo::DeviceLevel
