#pragma once

// The bend both curved-text effects apply to a glyph's vertices: rotate the vertex
// about the glyph's centre c by theta (radians, about z), move the glyph onto the
// circle of radius r through the origin, and shift it by the reference height h
// along the circle's normal (sign of r).

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/ui/BaseMeshEffect.h"
#include "platform/math/Math.h"

namespace UIDetail {

// Whether a curved-text effect bends this mesh: only while active, never with a
// radius of 0 (logged), and only a mesh of one glyph at least.
inline bool CanBend(const Engine::BaseMeshEffect& effect, int radius, const Engine::VertexHelper& vh) {
    if (!effect.isActiveAndEnabled())
        return false;
    if (radius == 0) {
        Engine::Debug::LogError("radius could not be zero!");
        return false;
    }
    return vh.currentVertCount() >= 4;
}

inline Engine::float3 BendVertex(Engine::float3 v, Engine::float3 c, float theta, float h, float r) {
    const float sn = std::sin(theta);
    const float cs = std::cos(theta);
    const float s = r > 0.0f ? 1.0f : -1.0f;
    const float dx = v.x - c.x;
    const float dy = v.y - c.y;
    return {dx * cs - dy * sn + r * sn - h * s * -sn, dx * sn + dy * cs + (r - r * cs) - h * s * cs, v.z - c.z};
}

} // namespace UIDetail
