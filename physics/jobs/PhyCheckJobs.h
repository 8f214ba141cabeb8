#pragma once

// The per-index contact tests of the batch module. Each job reads only its own
// candidate record and parameter block and writes only its own result slot.
//
// The tests themselves are the inline functions below, taking the record's values:
// the jobs run them over the record buffers, and the shot simulator's fused contact
// search runs the very same code on the balls' values without writing records, so
// both give the same bits.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "physics/MathHelper.h"
#include "physics/detail/PhyJobMath.h"
#include "physics/jobs/PhyJobRecords.h"
#include "platform/engine/NativeArray.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {

// Ball pair: earliest time within the step at which the two centres are 2R apart.
// False without contact; time is then left as it was.
[[gnu::always_inline]] inline bool PhyBallPairContact(const Engine::float3& pos1, const Engine::float3& pos2,
                                                      const Engine::float3& v1, const Engine::float3& v2, float dt,
                                                      float d_2, float radius, int physicsVersion, float& time) {
    using detail::FT;
    const float dx = pos1.x - pos2.x;
    const float dz = pos1.z - pos2.z;
    const float dist2 = dx * dx + dz * dz;
    if (dist2 > 25.0f * d_2)
        return false;
    const float ux = v1.x - v2.x;
    const float uz = v1.z - v2.z;
    if (ux * ux + uz * uz < 1e-8f)
        return false;

    // Closest approach of the centres within the step.
    const float mx = ux * dt;
    const float mz = uz * dt;
    bool separating;
    if (physicsVersion != 0) {
        const double Dx = dx, Dz = dz, Mx = mx, Mz = mz;
        const double nx = Dx + Mx, nz = Dz + Mz;
        const double m1 = Dx * Mx + Dz * Mz;
        const double m2 = nx * Mx + nz * Mz;
        const double cr = std::abs(Dx * nz - Dz * nx);
        double closest;
        if (m1 < 0.0 && m2 < 0.0)
            closest = nx * nx + nz * nz;
        else if (m1 > 0.0 && m2 > 0.0)
            closest = dist2;
        else
            closest = cr * cr / (Mx * Mx + Mz * Mz);
        if (!(closest < static_cast<double>(d_2)))
            return false;
        separating = m1 > 0.0 && m2 > 0.0;
    } else {
        const float nx = dx + mx, nz = dz + mz;
        const float m1 = dx * mx + dz * mz;
        const float m2 = nx * mx + nz * mz;
        const float cr = std::abs(dx * nz - dz * nx);
        float closest;
        if (m1 < 0.0f && m2 < 0.0f)
            closest = nx * nx + nz * nz;
        else if (m1 > 0.0f && m2 > 0.0f)
            closest = dist2;
        else
            closest = FT(cr * cr / (mx * mx + mz * mz), 0);
        if (!(closest + 1e-5f < d_2))
            return false;
        separating = m1 > 0.0f && m2 > 0.0f;
    }
    if (separating && Engine::dot(v1, v2) < 0.0f)
        return false;

    const double R = radius;
    const double a = static_cast<double>(ux) * ux + static_cast<double>(uz) * uz;
    const double b = 2.0 * ux * dx + 2.0 * uz * dz;
    const double c = static_cast<double>(dist2) - 4.0 * R * R;
    const QuadraticResult q = MathHelper::SolveQuadraticEquationJob(a, b, c);
    if (!q.hasSolution)
        return false;
    const float t1 = FT(q.solve1, physicsVersion);
    const float t2 = FT(q.solve2, physicsVersion);
    const float t = std::abs(t1) < std::abs(t2) ? t1 : t2;
    if (physicsVersion != 0) {
        if (std::abs(t) <= dt) {
            time = t;
            return true;
        }
        if (static_cast<double>(dist2) < 4.0 * R * R) {
            // Already overlapping while the roots lie outside the step: resolve now.
            time = 0.0f;
            return true;
        }
        return false;
    }
    time = t;
    return true;
}

// The constants of PhyBallPairsKept for a step, in lanes: formed once for all its balls.
struct PhyBallPairLanes {
    detail::F4 dt;
    detail::F4 reach;
    detail::F4 minMove2;
    detail::F4 apart;
    detail::F4 factor;
};

inline PhyBallPairLanes PhyBallPairLanesOf(float dt, float reach, float d_2, int physicsVersion) {
    using detail::Splat4;
    return {Splat4(dt), Splat4(reach), Splat4(physicsVersion != 0 ? 1e-12f : 1e-6f), Splat4(2.05f * d_2),
            Splat4(2.05f)};
}

// Of the balls k in candidates (bits of list indices, not none), those that pass the pair
// test's first rejection (beyond its reach: dx * dx + dz * dz > reach with dx = ax - x[k],
// dz = az - z[k]) and PhyBallPairSurelyApart's (on mx = ux * dt, mz = uz * dt with ux = avx -
// vx[k], uz = avz - vz[k]), four at a time. (The test's speed rejection, which falls between
// the two, is left to the caller: it rejects rarely, and only as a pair's last check; the
// three are pure conditions, so their order does not change which pairs pass.) Each lane does
// the scalar expressions' float operations in the same order and -ffp-contract=off keeps them
// unfused, except that it forms x[k] - ax, z[k] - az and vx[k] - avx, vz[k] - avz: the exact
// negations of the scalar differences (IEEE rounding is symmetric), so the products and
// squares that follow, and every bit of dist2 and m2, are the scalar tests' (NaN: not
// rejected, as there). Most balls are beyond reach: the closest-approach rejection is
// formed only for the groups of four where a candidate is left. x, z, vx and vz are aligned
// to 16 bytes and hold the values of every group the candidates touch (at most 64 balls);
// lanes of other balls are read but never answer.
inline std::uint64_t PhyBallPairsKept(const PhyBallPairLanes& c, float ax, float az, float avx, float avz,
                                      const float* x, const float* z, const float* vx, const float* vz,
                                      std::uint64_t candidates) {
    using detail::F4;
    using detail::I4;
    using detail::Load4Aligned;
    using detail::Splat4;
    // k: the first ball of a group of four; the groups from the lowest candidate's to the
    // highest's.
    const int last = 63 - std::countl_zero(candidates);
    alignas(16) float dist2s[64];
    const F4 vax = Splat4(ax);
    const F4 vaz = Splat4(az);
    std::uint64_t far = 0;
    for (int k = std::countr_zero(candidates) & ~3; k <= last; k += 4) {
        const F4 dx = Load4Aligned(x + k) - vax;
        const F4 dz = Load4Aligned(z + k) - vaz;
        const F4 dist2 = dx * dx + dz * dz;
        std::memcpy(dist2s + k, &dist2, sizeof dist2);
        far |= detail::LaneBits(dist2 > c.reach) << k;
    }
    const std::uint64_t near = candidates & ~far;
    if (near == 0) {
        return 0;
    }
    const F4 vavx = Splat4(avx);
    const F4 vavz = Splat4(avz);
    std::uint64_t apart = 0;
    for (std::uint64_t left = near; left != 0;) {
        const int k = std::countr_zero(left) & ~3;
        const F4 mx = (Load4Aligned(vx + k) - vavx) * c.dt;
        const F4 mz = (Load4Aligned(vz + k) - vavz) * c.dt;
        const F4 m2 = mx * mx + mz * mz;
        const I4 out = (Load4Aligned(dist2s + k) > c.apart + c.factor * m2) & (m2 >= c.minMove2);
        apart |= detail::LaneBits(out) << k;
        left &= ~std::uint64_t{15} << k; // this group (the bits below are clear already)
    }
    return near & ~apart;
}

// True only for a pair the pair test rejects at its closest-approach check, from values
// the test computes the same way: dist2 = dx*dx + dz*dz of the positions and m2 = mx*mx +
// mz*mz of the relative move mx = (v1.x - v2.x) * dt, mz = (v1.z - v2.z) * dt. Every
// closest distance the test can take (start, end, or the perpendicular foot inside the
// move) is at least |D| - |M|, and dist2 > 2.05 (d_2 + m2) gives |D| - |M| > 2R by more
// than 1 % in the square ((a + b)^2 <= 2a^2 + 2b^2, float rounding of these few
// operations is far below the slack). The test's own rounding is far smaller than that
// slack too once the move is not tiny: its perpendicular distance divides a cross product
// by |M|, so below |M|^2 = 1e-12 (version != 0, double) or 1e-6 (version 0, float, with a
// five-digit truncation) this never claims anything.
inline bool PhyBallPairSurelyApart(float dist2, float m2, float d_2, int physicsVersion) {
    const float minMove2 = physicsVersion != 0 ? 1e-12f : 1e-6f;
    return m2 >= minMove2 && dist2 > 2.05f * d_2 + 2.05f * m2;
}

// A segment's constants for the cushion test (PhyCushionSegment), formed by the test's own
// operations, so that a caller keeping a table's segments formed once hands the test the
// very values it would form.
inline PhyCushionSegment PhyCushionSegmentOf(Engine::float2 dian1, Engine::float2 dian2) {
    PhyCushionSegment g;
    g.dian1 = dian1;
    g.dian2 = dian2;
    g.s = dian2 - dian1;
    g.s2 = Engine::lengthsq(g.s);
    g.len = std::sqrt(g.s2);
    return g;
}

namespace detail {
// The cushion test after its first rejection, k = CrossV22(V, s) > 0 (asked by the caller),
// for a segment with s and s2 at hand; widen() gives len and the widening o of the segment
// by R = sqrt(r_2) toward the ball (formed only by a ball that gets that far).
template <class Widen>
[[gnu::always_inline]] inline bool CushionContactAfterK(Engine::float2 P, Engine::float2 V, Engine::float2 E,
                                                        Engine::float2 dian1, Engine::float2 dian2, Engine::float2 s,
                                                        float s2, float k, Widen widen, float radius,
                                                        const FTBand& r2Band, int physicsVersion, float& time) {
    using Engine::float2;
    const float r_2 = r2Band.limit;
    const float ce = MathHelper::CrossV22(E - dian1, E - dian2);
    if (FTAtLeast(ce * ce / s2, r2Band, physicsVersion) && MathHelper::CrossV22(dian1 - E, s) <= 0.0f)
        return false;
    const float2 A = P - dian1;
    if (MathHelper::CrossV22(-A, s) >= 0.0f)
        return false;

    // The segment widened by R toward the ball: the path must pass between its ends.
    const auto [len, o] = widen();
    const float2 G1 = (dian1 - P) - o;
    const float2 G2 = (dian2 - P) - o;
    if (MathHelper::CrossV22(V, G1) < 0.0f || MathHelper::CrossV22(V, G2) > 0.0f)
        return false;

    const float2 B = P - dian2;
    const float a1 = Engine::dot(A, s);
    const float a2 = Engine::dot(s, B);
    const float cab = MathHelper::CrossV22(A, B);
    float dist2 = 0.0f;
    if (a2 <= 0.0f && a1 <= 0.0f)
        dist2 = Engine::lengthsq(A);
    if (a2 >= 0.0f && a1 >= 0.0f)
        dist2 = Engine::lengthsq(B);
    const bool inside = a1 >= 0.0f && a2 <= 0.0f;
    if (inside)
        dist2 = cab * cab / s2;

    if (MathHelper::CrossV22(G1, s) < 0.0f || (inside && dist2 < r_2)) {
        time = FT(std::max(std::abs(cab) - len * radius, 0.0f) / std::abs(k), physicsVersion);
        return true;
    }
    return false;
}
} // namespace detail

// The cushion test (PhyCushionContact, below) for a ball whose move M = V * dt has
// lengthsq(M) >= 1e-8 (that test's own rejection, already asked), with E = P + M: the same
// operations on the same values, so that a caller testing one ball against many segments
// forms M and E once.
[[gnu::always_inline]] inline bool PhyCushionContactMoving(Engine::float2 P, Engine::float2 V, Engine::float2 E,
                                                           Engine::float2 dian1, Engine::float2 dian2, float radius,
                                                           float r_2, int physicsVersion, float& time) {
    using Engine::float2;
    const float2 s = dian2 - dian1;
    const float k = MathHelper::CrossV22(V, s);
    if (k > 0.0f)
        return false;
    const float s2 = Engine::lengthsq(s);
    auto widen = [&] {
        const float R = std::sqrt(r_2);
        const float len = std::sqrt(s2);
        return std::pair{len, float2{R * s.y / len, R * -s.x / len}};
    };
    return detail::CushionContactAfterK(P, V, E, dian1, dian2, s, s2, k, widen, radius, detail::FTBandOf(r_2),
                                        physicsVersion, time);
}

// The same test on a segment formed once (PhyCushionSegmentOf; r2Band = FTBandOf(r_2)),
// given k = CrossV22(V, g.s) <= 0: the caller asks the first rejection (k > 0) itself, so
// that it can ask it of many segments before testing any.
[[gnu::always_inline]] inline bool PhyCushionContactMovingAfterK(Engine::float2 P, Engine::float2 V, Engine::float2 E,
                                                                 const PhyCushionSegment& g, float k, float radius,
                                                                 const detail::FTBand& r2Band, int physicsVersion,
                                                                 float& time) {
    auto widen = [&] {
        const float R = std::sqrt(r2Band.limit);
        return std::pair{g.len, Engine::float2{R * g.s.y / g.len, R * -g.s.x / g.len}};
    };
    return detail::CushionContactAfterK(P, V, E, g.dian1, g.dian2, g.s, g.s2, k, widen, radius, r2Band, physicsVersion,
                                        time);
}

// Cushion segment dian1 -> dian2 (outer cushion or pocket-jaw edge), active on one side
// only; P and V are the ball's table-plane position and velocity. (Its rejection of a
// segment the ball moves away from comes first in PhyCushionContactMoving, after the move's
// length here: both are pure tests that return false, so their order changes nothing.)
[[gnu::always_inline]] inline bool PhyCushionContact(Engine::float2 P, Engine::float2 V, float dt, Engine::float2 dian1,
                                                     Engine::float2 dian2, float radius, float r_2, int physicsVersion,
                                                     float& time) {
    const Engine::float2 move = V * dt;
    if (Engine::lengthsq(move) < 1e-8f)
        return false;
    return PhyCushionContactMoving(P, V, P + move, dian1, dian2, radius, r_2, physicsVersion, time);
}

// The corner test (PhyCornerContact, below) for a ball whose move M = V * dt has f =
// lengthsq(M) >= 1e-8 (that test's rejection, already asked): the same operations on the
// same values, M and f formed once per ball.
[[gnu::always_inline]] inline bool PhyCornerContactMoving(Engine::float2 P, Engine::float2 V, Engine::float2 M, float f,
                                                          Engine::float2 corner, float r_2, float d_2,
                                                          int physicsVersion, float& time) {
    using detail::FT;
    using Engine::float2;
    const float2 D = corner - P;
    const float a = Engine::lengthsq(D);
    if (a > 25.0f * d_2)
        return false;

    // Outside the radius-R circle about the corner the velocity must point into the
    // cone of tangents to that circle.
    const float q = a / r_2;
    if (q >= 1.0f) {
        const float h = std::sqrt(q - 1.0f);
        const float2 perp{D.y, -D.x};
        const float2 T1 = (D + perp * h) / q - D;
        const float2 T2 = (D - perp * h) / q - D;
        if (MathHelper::CrossV22(V, T1) < 0.0f || MathHelper::CrossV22(V, T2) > 0.0f)
            return false;
    }

    const double qa = static_cast<double>(V.x) * V.x + static_cast<double>(V.y) * V.y;
    const double qb = -(2.0 * V.x * D.x + 2.0 * V.y * D.y);
    const double qc = static_cast<double>(a) - static_cast<double>(r_2);
    const QuadraticResult roots = MathHelper::SolveQuadraticEquationJob(qa, qb, qc);
    if (!roots.hasSolution)
        return false;

    const float2 DM = D - M;
    const float e1 = Engine::dot(D, M);
    const float e2 = Engine::dot(M, DM);
    bool near;
    if (e1 <= 0.0f && e2 <= 0.0f) {
        near = a <= r_2;
    } else if (e1 >= 0.0f && e2 >= 0.0f) {
        near = Engine::lengthsq(DM) <= r_2;
    } else {
        // The perpendicular distance, truncated, is needed only here (a pure function).
        const float cr = std::abs(D.x * (D.y - M.y) - D.y * (D.x - M.x));
        near = detail::FTAtMost(cr * cr / f, r_2, physicsVersion);
    }

    if (near || Engine::dot(D, DM) < 0.0f) {
        const float t1 = FT(roots.solve1, physicsVersion);
        const float t2 = FT(roots.solve2, physicsVersion);
        time = t1 < t2 ? t1 : t2;
        return true;
    }
    return false;
}

// Cushion end point or jaw corner: the centre comes within R of the point. (The reach
// test comes before the move's length in PhyCornerContactMoving: both pure tests that
// return false, so their order changes nothing.)
[[gnu::always_inline]] inline bool PhyCornerContact(Engine::float2 P, Engine::float2 V, float dt, Engine::float2 corner,
                                                    float r_2, float d_2, int physicsVersion, float& time) {
    const Engine::float2 M = V * dt;
    const float f = Engine::lengthsq(M);
    if (f < 1e-8f)
        return false;
    return PhyCornerContactMoving(P, V, M, f, corner, r_2, d_2, physicsVersion, time);
}

// Pocket capture over the step just moved (P and V hold the end-of-step state). Writes
// InHole, InHoleTime and Pos of r.
inline void PhyPocketCapture(Engine::float3 H, float holeRadius, Engine::float3 P, Engine::float3 V, float ballRadius,
                             float dt, PhyInHoleResult& r) {
    using Engine::float2;
    using Engine::float3;
    const float3 Q = P - V * dt; // where the ball was at the step's start
    const float rr = holeRadius * holeRadius;

    const bool crossed = MathHelper::DisSqrPoint2Line(H, P, Q) < rr && Engine::dot(H - Q, P - Q) > 0.0f &&
                         Engine::dot(H - P, Q - P) > 0.0f;
    const float hx = H.x - P.x;
    const float hz = H.z - P.z;
    const float m = hx * hx + hz * hz;
    const bool inside = m <= rr;

    r.InHole = inside || crossed;
    r.InHoleTime = dt;
    r.Pos = P;
    if (!r.InHole || inside)
        return;

    // Captured on the way through: report the point of the path where the ball is
    // fully over the hole, and the time left in the step from there.
    const float rho = holeRadius - ballRadius;
    if (m >= rho * rho) {
        const float2 n = Engine::normalizesafe(float2{-V.x, -V.z});
        float lambda = hx * n.x + hz * n.y;
        lambda -= std::sqrt(std::max(rho * rho - (m - lambda * lambda), 0.0f));
        r.Pos = float3{P.x + n.x * lambda, P.y, P.z + n.y * lambda};
    }
    const float speed = Engine::length(V);
    if (speed > 0.0f) {
        float t = dt - Engine::length(r.Pos - P) / speed;
        if (t < 0.0f || std::isnan(t))
            t = 0.0f;
        r.InHoleTime = t;
    }
}

// True only for a step PhyPocketCapture (same arguments) does not capture: the ball's
// centre P stays clear of the hole over the whole step. With m = hx*hx + hz*hz the test's
// own squared plane distance to the hole centre and m2 = |V dt|^2 in the plane, m > 2.05
// (rr + m2) gives |HP| > 1.012 (|hole radius| + |PQ|) ((a + b)^2 <= 2a^2 + 2b^2), so m > rr
// (not inside), and every point of the step's segment, hence the foot of the perpendicular
// the crossing test needs inside the segment, lies farther than 1.012 hole radii from H
// in the plane, and at least as far in space: the exact distance the crossing test takes
// is above 1.025 rr. Its float form (a normalised direction, a dot product, a difference
// of squares) errs by a few 1e-7 of |H - P|^2 in space, which is held below 1000 rr, so
// by under 1e-3 rr: it cannot come below rr. The rounding of Q = P - V dt and of m and
// m2 is far inside the 1 % slack. NaN or infinite values fail the comparisons.
inline bool PhyPocketSurelyMissed(Engine::float3 H, float holeRadius, Engine::float3 P, Engine::float3 V, float dt) {
    const float rr = holeRadius * holeRadius;
    const float hx = H.x - P.x;
    const float hz = H.z - P.z;
    const float m = hx * hx + hz * hz;
    const float mx = V.x * dt;
    const float mz = V.z * dt;
    const float m2 = mx * mx + mz * mz;
    const float hy = H.y - P.y;
    return rr > 0.0f && m > 2.05f * rr + 2.05f * m2 && m + hy * hy <= 1000.0f * rr;
}

// Ball pair: earliest time within the step at which the two centres are 2R apart.
struct PhyCheckBallCollidePJob {
    const Engine::NativeArray<PhyCheckBallCollideData>* Datas = nullptr;
    Engine::NativeArray<PhyCheckCollideResult>* Results = nullptr;
    float d_2 = 0.0f;
    float Radius = 0.0f;
    int physicsVersion = 0;

    void Execute(int index);
};

// Cushion segment (outer cushion or pocket-jaw edge), active on one side only.
struct PhyCheckBoundaryCollidePJob {
    const Engine::NativeArray<PhyCheckBoundaryData>* Datas = nullptr;
    Engine::NativeArray<PhyCheckCollideResult>* Results = nullptr;
    float Radius = 0.0f;
    float r_2 = 0.0f;
    int physicsVersion = 0;

    void Execute(int index);
};

// Cushion end point or jaw corner: the centre comes within R of the point.
struct PhyCheckCornerCollidePJob {
    const Engine::NativeArray<PhyCheckCornerData>* Datas = nullptr;
    Engine::NativeArray<PhyCheckCollideResult>* Results = nullptr;
    float Radius = 0.0f;
    float r_2 = 0.0f;
    float d_2 = 0.0f;
    int physicsVersion = 0;

    void Execute(int index);
};

// Pocket capture over the step just moved (the record holds the end-of-step state).
struct PhyCheckInHolePJob {
    const Engine::NativeArray<PhyInholeData>* Datas = nullptr;
    Engine::NativeArray<PhyInHoleResult>* Results = nullptr;
    float BallRadius = 0.0f;
    float Dt = 0.0f;
    int physicsVersion = 0;

    void Execute(int index);
};

} // namespace Voru::Core::Physics
