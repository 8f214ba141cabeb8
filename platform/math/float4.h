/*
 * Supplies the four-component float value type, with arithmetic applied to each component
 * separately, which quaternion.h converts to and from and whose dot product it reuses.
 */
#pragma once

#include <cmath>

#include "float3.h"

namespace Engine {

// One operation a line, the components side by side: kept as written.
// clang-format off

struct float4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr float4() = default;
    constexpr float4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Widens a float3 by appending w unchanged; xyz() takes the vector back by dropping w, with no
    // division by it.
    constexpr float4(float3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    constexpr float3 xyz() const { return {x, y, z}; }
    constexpr bool operator==(const float4&) const = default;
};

constexpr float4 operator+(float4 a, float4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr float4 operator-(float4 a, float4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr float4 operator*(float4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr float4 operator/(float4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }

// Sums left to right with w last, and w weighs as much as the others: (1, 2, 3, 4) with itself
// gives 1 + 4 + 9 + 16 = 30.
constexpr float dot(float4 a, float4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
constexpr float lengthsq(float4 a) { return dot(a, a); }
inline float length(float4 a) { return std::sqrt(dot(a, a)); }
// clang-format on

} // namespace Engine
