#pragma once

// Unit quaternion (x, y, z, w) for ball and scene rotations.
//
// Angles are radians here. Two Euler conventions are needed:
//  - EulerXYZ: rotate about x, then y, then z (the physics' per-step spin turn);
//  - EulerZXY: rotate about z, then x, then y (the scene engine's transform order).
// "Then" means the later rotation is applied on the left: EulerXYZ = qz * qy * qx.
// Sines and cosines of the half angles are taken in double and narrowed, so the
// result does not depend on the platform's single-precision libm.

#include <cmath>

#include "float3.h"
#include "float4.h"

namespace Engine {

// One operation a line, the components side by side: kept as written.
// clang-format off

struct quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr quaternion() = default;
    constexpr quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr explicit quaternion(float4 v) : x(v.x), y(v.y), z(v.z), w(v.w) {}

    constexpr float4 value() const { return {x, y, z, w}; }
    constexpr bool operator==(const quaternion&) const = default;

    static constexpr quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static quaternion AxisX(float angle);
    static quaternion AxisY(float angle);
    static quaternion AxisZ(float angle);
    static quaternion EulerXYZ(float3 angles);
    static quaternion EulerZXY(float3 angles);
};

// Hamilton product: mul(a, b) applies b first, then a.
constexpr quaternion mul(quaternion a, quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
constexpr quaternion operator*(quaternion a, quaternion b) { return mul(a, b); }

constexpr quaternion conjugate(quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
constexpr float dot(quaternion a, quaternion b) { return dot(a.value(), b.value()); }

inline quaternion normalize(quaternion q) {
    float inv = 1.0f / std::sqrt(dot(q, q));
    return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}

// Rotate v by the unit quaternion q (q v q*).
constexpr float3 rotate(quaternion q, float3 v) {
    float3 u{q.x, q.y, q.z};
    float3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

namespace detail {
inline float HalfSin(float angle) { return static_cast<float>(std::sin(static_cast<double>(angle * 0.5f))); }
inline float HalfCos(float angle) { return static_cast<float>(std::cos(static_cast<double>(angle * 0.5f))); }
} // namespace detail

inline quaternion quaternion::AxisX(float angle) { return {detail::HalfSin(angle), 0.0f, 0.0f, detail::HalfCos(angle)}; }
inline quaternion quaternion::AxisY(float angle) { return {0.0f, detail::HalfSin(angle), 0.0f, detail::HalfCos(angle)}; }
inline quaternion quaternion::AxisZ(float angle) { return {0.0f, 0.0f, detail::HalfSin(angle), detail::HalfCos(angle)}; }

inline quaternion quaternion::EulerXYZ(float3 a) { return mul(AxisZ(a.z), mul(AxisY(a.y), AxisX(a.x))); }
inline quaternion quaternion::EulerZXY(float3 a) { return mul(AxisY(a.y), mul(AxisX(a.x), AxisZ(a.z))); }
// clang-format on

} // namespace Engine
