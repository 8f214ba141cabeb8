#pragma once

// A set of layouts.

#include <vector>

#include "match/map/MapConfigure.h"
#include "platform/engine/Object.h"

struct MapConfig {
    // The layout assets, by reference: a released one reads as none.
    std::vector<Engine::Ref<MapConfigure>> MapDatas;
};
