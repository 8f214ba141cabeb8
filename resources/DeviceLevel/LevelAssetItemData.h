#pragma once

#include <string>
#include <tuple>

#include "platform/engine/Members.h"

namespace Velmo::DeviceLevel {

// The asset path a group uses on one tier.
struct LevelAssetItemData {
    std::string LevelName;
    std::string AssetPath;

    static auto Members() {
        return std::make_tuple(Engine::Member("LevelName", &LevelAssetItemData::LevelName),
                               Engine::Member("AssetPath", &LevelAssetItemData::AssetPath));
    }
};

} // namespace Velmo::DeviceLevel
