#pragma once

// Where the layout assets live. Writing them is an editing action: at run time
// CreateMapAsset does nothing.

#include <string>
#include <vector>

#include "match/map/MapQuaternion.h"
#include "match/map/MapVector3.h"
#include "physics/BallType.h"

class MapResourceManager {
public:
    static inline std::string path = "Maps/ChristmasClearance";

    static void CreateMapAsset(int /*mapId*/, bool /*isSolid*/, const std::vector<int>& /*id*/,
                               const std::vector<MapVector3>& /*pos*/, const std::vector<MapQuaternion>& /*rot*/,
                               const std::vector<int>& /*inPocket*/, const std::vector<BallType>& /*type*/,
                               const std::vector<int>& /*number*/) {}
};
