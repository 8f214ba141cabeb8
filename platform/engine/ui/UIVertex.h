#pragma once

#include "platform/engine/ui/Color32.h"
#include "platform/math/Math.h"

namespace Engine {

struct UIVertex {
    float3 position{};
    Color32 color{255, 255, 255, 255};
};

} // namespace Engine
