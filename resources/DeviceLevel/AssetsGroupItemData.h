#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Members.h"
#include "resources/DeviceLevel/LevelAssetItemData.h"

namespace Velmo::DeviceLevel {

// An asset group: one entry per tier, ordered like DeviceLevelSettings::GetAllLevels.
struct AssetsGroupItemData {
    std::string GroupID;
    std::vector<LevelAssetItemData> AssetItems;

    static auto Members() {
        return std::make_tuple(Engine::Member("GroupID", &AssetsGroupItemData::GroupID),
                               Engine::Member("AssetItems", &AssetsGroupItemData::AssetItems));
    }
};

} // namespace Velmo::DeviceLevel
