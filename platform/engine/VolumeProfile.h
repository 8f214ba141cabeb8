#pragma once

// The post-processing effects a volume applies, in order.

#include <vector>

#include "platform/engine/VolumeComponent.h"

namespace Engine {

struct VolumeProfile {
    std::vector<VolumeComponent> components;
};

} // namespace Engine
