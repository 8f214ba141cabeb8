#pragma once

// Small arithmetic shared by the batch jobs. Internal to physics/.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "physics/MathHelper.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics::detail {

// Four floats and four lane masks (GCC and Clang vector extensions, SSE on x86-64, NEON
// on aarch64): each lane does IEEE single-precision arithmetic, unfused under
// -ffp-contract=off, so it rounds exactly as the scalar expression it mirrors.
using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));
inline F4 Splat4(float f) {
    return F4{f, f, f, f};
}
inline F4 Load4(const float* p) {
    F4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
// The same from p aligned to 16 bytes (a load the arithmetic can take as its operand).
inline F4 Load4Aligned(const float* p) {
    F4 v;
    std::memcpy(&v, __builtin_assume_aligned(p, 16), sizeof v);
    return v;
}
// Lane k of a comparison's mask (all bits set or none) as bit k.
inline std::uint64_t LaneBits(I4 mask) {
#if defined(__SSE__)
    return static_cast<std::uint64_t>(__builtin_ia32_movmskps(reinterpret_cast<F4>(mask)));
#else
    return static_cast<std::uint64_t>((mask[0] & 1) | (mask[1] & 2) | (mask[2] & 4) | (mask[3] & 8));
#endif
}

inline float FT(float f, int version) {
    return MathHelper::FloatTruncation(f, version);
}
// FT(x, version) >= limit and FT(x, version) <= limit, decided without truncating
// where the answer is certain. For x in [1e-4, 1e4) the truncation scales x into
// [1e4, 1e5) by j <= 9 float multiplications by 10 (no division, sign +1), each off by
// a relative u = 2^-24 at most; cuts it to an integer n, losing less than 1 of at least
// 1e4 (a relative 1e-4); and divides n by 10^j, which the counter holds without wrapping
// in either version and which is exact as a float (10^9 = 2^9 * 1953125), rounding once
// more. So x (1 - 1.0007e-4) < FT(x) <= x (1 + 6e-7). For a positive finite limit, x at
// least limit * 1.0002f (at least limit * 1.00019 after its own rounding) truncates
// above the limit, and x below limit * 0.999998f truncates below it. Anything else (a
// value in that band, outside the range, NaN) is truncated. A test compares both forms
// on dense samples around many limits.
// The band about a limit, formed once for a limit that many values are compared with.
struct FTBand {
    float limit = 0.0f;
    float above = 0.0f; // limit * 1.0002f
    float below = 0.0f; // limit * 0.999998f
    bool decides = false;
};
inline FTBand FTBandOf(float limit) {
    return {limit, limit * 1.0002f, limit * 0.999998f, limit > 0.0f && limit < 1e30f};
}
// +1 when FT(x) is surely above limit, -1 when surely below, 0 when only truncating
// tells (see above).
inline int FTSideOf(float x, const FTBand& band) {
    if (x >= 1e-4f && x < 1e4f && band.decides) {
        if (x >= band.above)
            return 1;
        if (x < band.below)
            return -1;
    }
    return 0;
}
inline int FTSideOf(float x, float limit) {
    return FTSideOf(x, FTBandOf(limit));
}
inline bool FTAtLeast(float x, const FTBand& band, int version) {
    const int side = FTSideOf(x, band);
    return side != 0 ? side > 0 : FT(x, version) >= band.limit;
}
inline bool FTAtLeast(float x, float limit, int version) {
    return FTAtLeast(x, FTBandOf(limit), version);
}
inline bool FTAtMost(float x, float limit, int version) {
    const int side = FTSideOf(x, limit);
    return side != 0 ? side < 0 : FT(x, version) <= limit;
}

[[gnu::always_inline]] inline Engine::float3 FT(Engine::float3 v, int version) {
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
