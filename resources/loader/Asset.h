#pragma once

// One cached path of a resource manager: the source asset delivered for it and/or the
// whole set of objects at that path. Objects are held by Ref, so one destroyed since
// reads as none.

#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace Velmo::Resources {

struct Asset {
    std::string Path;
    Engine::Ref<Engine::Object> Value;
    // Set by the all-assets loads only.
    bool HasValues = false;
    std::vector<Engine::Ref<Engine::Object>> Values;
    // Engine time + MaxCacheTime when the entry was last made, found or filled (not
    // used for eviction).
    float NeedRemoveTime = 0.0f;
    int Index = 0;
};

} // namespace Velmo::Resources
