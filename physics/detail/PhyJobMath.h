#pragma once

// Small arithmetic shared by the batch jobs. Internal to physics/.

#include <cmath>

#include "physics/MathHelper.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics::detail {

inline float FT(float f, int version) {
    return MathHelper::FloatTruncation(f, version);
}
inline Engine::float3 FT(Engine::float3 v, int version) {
    return {FT(v.x, version), FT(v.y, version), FT(v.z, version)};
}

inline Engine::float2 Xz(Engine::float3 v) {
    return {v.x, v.z};
}

// A table-plane vector (x, z) in double precision, for the response jobs.
struct double2 {
    double x = 0.0;
    double z = 0.0;
};

// Unit vector in double; zero when the squared length is not above the smallest normal float.
inline double2 UnitD(double x, double z) {
    const double l2 = x * x + z * z;
    if (!(l2 > static_cast<double>(Engine::FLT_MIN_NORMAL)))
        return {};
    const double inv = 1.0 / std::sqrt(l2);
    return {x * inv, z * inv};
}

// The spin turn of one step: Euler angles w*t (degrees/s times s) about x, then y,
// then z, applied on the left of q. Written out component by component so that the
// float operations are exactly these; neither normalised nor truncated.
inline Engine::quaternion Turn(Engine::quaternion q, Engine::float3 w, float t) {
    const float ax = w.x * t * 0.017453292f;
    const float ay = w.y * t * 0.017453292f;
    const float az = w.z * t * 0.017453292f;
    const float sx = Engine::detail::HalfSin(ax), cx = Engine::detail::HalfCos(ax);
    const float sy = Engine::detail::HalfSin(ay), cy = Engine::detail::HalfCos(ay);
    const float sz = Engine::detail::HalfSin(az), cz = Engine::detail::HalfCos(az);
    const Engine::quaternion r{sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz,
                               cx * cy * cz + sx * sy * sz};
    return Engine::mul(r, q);
}

} // namespace Voru::Core::Physics::detail
