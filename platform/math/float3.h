#pragma once

// Three-component float vector of the physics: the table plane is x-z, y is up.
// dot is x*x + y*y + z*z evaluated left to right; length is sqrt of that in float.

#include <cmath>

namespace Engine {

// One operation a line, the components side by side: kept as written.
// clang-format off

struct float3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr float3() = default;
    constexpr float3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr float3& operator+=(float3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr float3& operator-=(float3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr float3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const float3&) const = default;

    static constexpr float3 zero() { return {}; }
};

constexpr float3 operator+(float3 a, float3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr float3 operator-(float3 a, float3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr float3 operator-(float3 a) { return {-a.x, -a.y, -a.z}; }
constexpr float3 operator*(float3 a, float3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float3 operator*(float3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr float3 operator*(float s, float3 a) { return {s * a.x, s * a.y, s * a.z}; }
constexpr float3 operator/(float3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }

constexpr float dot(float3 a, float3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float lengthsq(float3 a) { return dot(a, a); }
inline float length(float3 a) { return std::sqrt(dot(a, a)); }
inline float distance(float3 a, float3 b) { return length(b - a); }
constexpr float3 cross(float3 a, float3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// clang-format on

} // namespace Engine
