#pragma once

// The vector maths of the physics and the scene: value types and the few scalar
// helpers the simulation uses. Allocation-free and inline.

#include <cmath>

#include "float2.h"
#include "float3.h"
#include "float4.h"
#include "quaternion.h"

namespace Engine {

// Smallest normal float: a squared length at or below it normalises to zero.
inline constexpr float FLT_MIN_NORMAL = 1.17549435e-38f;

// Safe normalisation, one form everywhere: v * (1 / |v|).
inline float2 normalizesafe(float2 v) {
    float l2 = dot(v, v);
    return l2 > FLT_MIN_NORMAL ? v * (1.0f / std::sqrt(l2)) : float2{};
}
inline float3 normalizesafe(float3 v) {
    float l2 = dot(v, v);
    return l2 > FLT_MIN_NORMAL ? v * (1.0f / std::sqrt(l2)) : float3{};
}

// sign with sign(0) = 0; NaN gives 0.
constexpr float sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

} // namespace Engine
