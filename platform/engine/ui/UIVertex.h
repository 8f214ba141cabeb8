#pragma once

#include "platform/engine/ui/Color32.h"
#include "platform/math/Math.h"

namespace Engine {

struct UIVertex {
    float3 position{};
    Color32 color{255, 255, 255, 255};
    // Texture coordinate sets 0 and 1 (shaders may read all four components).
    float4 uv0{};
    float4 uv1{};
};

} // namespace Engine
