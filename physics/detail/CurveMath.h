#pragma once

#include <span>

#include "platform/math/Math.h"

namespace Mechanics::detail {

// The curve helpers' normalisation: v / |v|, zero for lengths of 0.00001 or less.
inline Engine::float3 NormalizeCurve(Engine::float3 v) {
    float m = Engine::length(v);
    return m > 0.00001f ? v / m : Engine::float3{};
}

inline Engine::float3 Lerp(Engine::float3 a, Engine::float3 b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Step of the sampled curve lengths: 0.5 / (clamp(divisions, 1, 100) * (count − 1)).
inline float LengthStep(int smoothDivisions, size_t count) {
    int d = smoothDivisions < 1 ? 1 : (smoothDivisions > 100 ? 100 : smoothDivisions);
    return 0.5f / static_cast<float>(d * static_cast<int>(count - 1));
}

} // namespace Mechanics::detail
