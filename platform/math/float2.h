#pragma once

// Two-component float vector. Every operation is one float operation per component,
// evaluated left to right as written, so results are bit-identical wherever the
// build keeps -ffp-contract=off.

#include <cmath>
#include <cstdint>

namespace Engine {

// One operation a line, the components side by side: kept as written.
// clang-format off

struct float2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr float2() = default;
    constexpr float2(float x_, float y_) : x(x_), y(y_) {}

    constexpr float2& operator+=(float2 o) { x += o.x; y += o.y; return *this; }
    constexpr float2& operator-=(float2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr float2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const float2&) const = default;
};

constexpr float2 operator+(float2 a, float2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr float2 operator-(float2 a, float2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr float2 operator-(float2 a) { return {-a.x, -a.y}; }
constexpr float2 operator*(float2 a, float2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr float2 operator*(float2 a, float s) { return {a.x * s, a.y * s}; }
constexpr float2 operator*(float s, float2 a) { return {s * a.x, s * a.y}; }
constexpr float2 operator/(float2 a, float s) { return {a.x / s, a.y / s}; }

constexpr float dot(float2 a, float2 b) { return a.x * b.x + a.y * b.y; }
constexpr float lengthsq(float2 a) { return dot(a, a); }
inline float length(float2 a) { return std::sqrt(dot(a, a)); }
// clang-format on

} // namespace Engine
