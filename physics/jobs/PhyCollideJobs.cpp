/*
 * Works out what a contact does to motion, spin and position when two balls meet, or a ball meets
 * a cushion segment or a corner point. Each Execute splits velocity and spin along a contact
 * normal and its tangent, scales the normal speed by a randomly drawn factor, and lets friction
 * trade tangential speed for spin. The answer goes into record 0 of Result, so that array must
 * hold at least one record before the run. The number and order of random draws belong to the
 * result, because the final seed is handed back with it.
 */
#include "physics/jobs/PhyCollideJobs.h"

#include <algorithm>
#include <cmath>

#include "physics/MathHelper.h"
#include "physics/detail/PhyJobMath.h"

namespace Voru::Core::Physics {

using detail::double2;
using detail::FT;
using detail::UnitD;
using Engine::float2;
using Engine::float3;

// From seed 0 the sequence starts 7, 70070. After the first draw the seed is smaller than
// 1000000007 in size, so the product stays near 1e13 and no longer wraps.
void PhyJobRandom::rand() {
    // Wrapping 64-bit product, remainder with the sign of the dividend.
    const int64_t product = static_cast<int64_t>(static_cast<uint64_t>(seed) * 10009u + 7u);
    seed = product % 1000000007;
}

// For a non-negative seed the result runs from min to max: with 0.8 and 1.0, a seed that advances
// to 500000000 gives 0.9.
float PhyJobRandom::getRand(float min, float max) {
    rand();
    return (max - min) * static_cast<float>(seed) / 1e9f + min;
}

void PhyBallCollideJob::Execute() {
    const float t = CollideTime;
    const float R = BallRadius;
    PhyJobRandom rng{randSeed};

    const float ux = FT(V1.x - V2.x, physicsVersion);
    const float uz = FT(V1.z - V2.z, physicsVersion);
    const float dx = Pos1.x - Pos2.x;
    const float dz = Pos1.z - Pos2.z;
    // Contact normal from ball 1 towards ball 2 at the contact time.
    double2 n = UnitD(-static_cast<double>(dx) - static_cast<double>(t) * ux,
                      -static_cast<double>(dz) - static_cast<double>(t) * uz);

    float3 p1 = Pos1;
    float3 p2 = Pos2;
    const float dist2 = dx * dx + dz * dz;
    // Balls that already overlap are pushed apart where they stand; only separate balls travel
    // along V for the time t.
    if (dist2 < d_2) {
        if (IsFirstShot) {
            // The break scatters the separation direction of overlapping balls.
            const float r1 = rng.getRand(bounceEnergyLostBallLowerBreak, bounceEnergyLostBallUpperBreak);
            // Drawn after r1 and before e, so an overlapping break uses three numbers where other
            // contacts use one. Reordering the draws changes the outcome.
            const float r2 = rng.getRand(bounceEnergyLostBallLowerBreak, bounceEnergyLostBallUpperBreak);
            const double2 s = UnitD(static_cast<double>(dx) * r1, static_cast<double>(dz) * r2);
            n = double2{-s.x, -s.z};
        }
        // The overlap is shared equally: with R 0.5 and centres 0.9 apart, o is 0.1 and each ball
        // moves 0.05 along n, plus half the margin from version 1 on. This o is separate from the
        // slip o further down.
        float o = 2.0f * R - std::sqrt(dist2);
        if (physicsVersion >= 1)
            o += 1e-5f;
        o = o / 2.0f;
        p1.x -= static_cast<float>(n.x * o);
        p1.z -= static_cast<float>(n.z * o);
        p2.x += static_cast<float>(n.x * o);
        p2.z += static_cast<float>(n.z * o);
    } else {
        p1 = p1 + V1 * t;
        p2 = p2 + V2 * t;
    }

    const float e = IsFirstShot ? rng.getRand(bounceEnergyLostBallLowerBreak, bounceEnergyLostBallUpperBreak)
                                : rng.getRand(bounceEnergyLostBallLower, bounceEnergyLostBallUpper);

    const double2 tau{-n.z, n.x};
    const double a1 = n.x * V1.x + n.z * V1.z;
    const double a2 = n.x * V2.x + n.z * V2.z;
    const double t1 = tau.x * V1.x + tau.z * V1.z;
    const double t2 = tau.x * V2.x + tau.z * V2.z;
    const double w1 = tau.x * W1.x + tau.z * W1.z;
    const double w2 = tau.x * W2.x + tau.z * W2.z;
    const double o = t1 - t2 - FT(R * 0.017453292f * (W2.y - W1.y), physicsVersion);
    const double sv = (w1 - w2) * R * static_cast<double>(0.017453292f);
    const float L = FT(std::sqrt(static_cast<float>(o * o + sv * sv)), physicsVersion);

    // With a1 = 10, a2 = 0 and e = 0.9, b1 is 0.5 and b2 is 9.5: the sum stays 10 and the balls
    // part at 9, which is e times the approach speed.
    const double b1 = (static_cast<double>(e + 1.0f) * a2 - static_cast<double>(e - 1.0f) * a1) / 2.0;
    const double b2 = (static_cast<double>(e + 1.0f) * a1 - static_cast<double>(e - 1.0f) * a2) / 2.0;
    // Friction is capped both by 2/7 of the slip L and by miuBall times the change in normal
    // speed, 9.5 in the example above.
    const double J = std::min(static_cast<double>(L * 2.0f / 7.0f), std::abs((b1 - a1) * miuBall));
    const float kappa = 57.29578f / (R * 0.4f);
    double od = 0.0, svd = 0.0;
    // Without slip there is no direction to oppose, and 0 / 0 would put NaN into both balls.
    if (L > 1e-8f) {
        od = -(o / L) * J;
        svd = -(sv / L) * J * kappa;
    }

    // Vertical velocity is set to 0 here, whereas the cushion and corner jobs pass V.y through.
    float3 v1{static_cast<float>(n.x * b1 + tau.x * (t1 + od)), 0.0f, static_cast<float>(n.z * b1 + tau.z * (t1 + od))};
    float3 v2{static_cast<float>(n.x * b2 + tau.x * (t2 - od)), 0.0f, static_cast<float>(n.z * b2 + tau.z * (t2 - od))};
    const double c1 = n.x * W1.x + n.z * W1.z;
    const double c2 = n.x * W2.x + n.z * W2.z;
    float3 nw1{static_cast<float>(n.x * c1 + tau.x * (w1 + svd)), static_cast<float>(W1.y + od * kappa),
               static_cast<float>(n.z * c1 + tau.z * (w1 + svd))};
    float3 nw2{static_cast<float>(n.x * c2 + tau.x * (w2 - svd)), static_cast<float>(W2.y - od * kappa),
               static_cast<float>(n.z * c2 + tau.z * (w2 - svd))};

    if (isTargetBall && deviation != 0.0f) {
        // Aim error of the shot, applied where the cue ball first meets the target ball.
        const float pw =
            static_cast<float>(std::pow(static_cast<double>(std::abs(deviation)), static_cast<double>(deviation_b)));
        // pow works on the absolute value because a negative base with a fractional exponent gives
        // NaN; the sign is put back here. Only ball 2 is turned, ball 1 keeps its response.
        const float angle = FT(Engine::sign(deviation) * deviation_a * pw * 0.017453292f, physicsVersion);
        v2 = MathHelper::RotateVectorByUpAxis(v2, angle);
        nw2 = MathHelper::RotateVectorByUpAxis(nw2, angle);
    }

    PhyBallCollideResult& r = (*Result)[0];
    r.Rot1 = Rot1;
    r.Rot2 = Rot2;
    // The turn up to the contact uses the incoming spins W1 and W2, not the new ones.
    if (needRotInfo) {
        r.Rot1 = detail::Turn(Rot1, W1, t);
        r.Rot2 = detail::Turn(Rot2, W2, t);
    }
    r.V1 = FT(v1, physicsVersion);
    r.V2 = FT(v2, physicsVersion);
    r.W1 = FT(nw1, physicsVersion);
    r.W2 = FT(nw2, physicsVersion);
    r.Pos1 = p1;
    r.Pos2 = p2;
    r.MoveDis1 = Engine::length(p1 - Pos1);
    r.MoveDis2 = Engine::length(p2 - Pos2);
    r.randSeed = rng.seed;
}

void PhyBoundaryCollideJob::Execute() {
    const float t = CollideTime;
    const float R = BallRadius;
    const float kr = R * 0.017453292f;
    const float kappa = 57.29578f / (R * 0.4f);
    PhyJobRandom rng{randSeed};

    const float2 du = Engine::normalizesafe(Dian2 - Dian1);
    const float2 u{FT(du.x, physicsVersion), FT(du.y, physicsVersion)};
    // The order of Dian1 and Dian2 matters: swapping them flips u and g but not the W.y term in
    // s2, so spin would act the wrong way round. From (0, 0) to (2, 0), u is (1, 0) and n is (0,
    // -1), the same relation as T and N in the corner job.
    const float2 n{u.y, -u.x};
    const float3 p = FT(Pos + V * t, physicsVersion);

    float eps;
    float mu;
    if (IsOut) {
        eps = rng.getRand(bounceEnergyLostBoundaryLower, bounceEnergyLostBoundaryUpper);
        mu = miuBoundary;
    } else {
        eps = rng.getRand(bounceEnergyLostInBoundaryLower, bounceEnergyLostInBoundaryUpper);
        mu = miuInBoundary;
    }

    const float g = u.x * V.x + u.y * V.z;
    const float a = n.x * V.x + n.y * V.z;
    const float sa = u.x * W.x + u.y * W.z;
    const float sn = n.x * W.x + n.y * W.z;
    const double s1 = static_cast<double>(sa) * kr;
    const double s2 = static_cast<double>(g) + static_cast<double>(kr) * W.y;
    const double sl = std::sqrt(s1 * s1 + s2 * s2);
    const float ap = -eps * a;
    // Harder hits grip more: a normal speed of 500 raises the friction limit by a factor of 1.1.
    const float growth = std::abs(a) / 5000.0f + 1.0f;
    // The 2/7 cap stops slip along u exactly. With s1 = 0 and sl = 7, J is 2: g changes by 2 and
    // kr * W.y by 2 * 2.5 = 5, since kr * kappa is 2.5.
    const double J = std::min(sl * 2.0 / 7.0, static_cast<double>(std::abs((ap - a) * mu * growth)));
    double gp = g;
    double sap = sa;
    if (sl > 1e-8) {
        gp = g - (s2 / sl) * J;
        sap = sa - (s1 / sl) * J * kappa;
    }

    PhyBoundaryCollideResult& r = (*Result)[0];
    r.V = FT(float3{static_cast<float>(static_cast<double>(n.x * ap) + u.x * gp), V.y,
                    static_cast<float>(static_cast<double>(n.y * ap) + u.y * gp)},
             physicsVersion);
    r.W = FT(float3{static_cast<float>(static_cast<double>(n.x * sn) + u.x * sap),
                    static_cast<float>(W.y + (gp - g) * kappa),
                    static_cast<float>(static_cast<double>(n.y * sn) + u.y * sap)},
             physicsVersion);
    r.Rot = NeedRotInfo ? detail::Turn(Rot, W, t) : Rot;
    r.Pos = p;
    r.MoveDis = Engine::length(p - Pos);
    r.randSeed = rng.seed;
}

void PhyCornerCollideJob::Execute() {
    const float t = CollideTime;
    const float R = BallRadius;
    const float kr = R * 0.017453292f;
    const float kappa = 57.29578f / (R * 0.4f);
    PhyJobRandom rng{randSeed};

    const float2 D = CornerPos - float2{Pos.x, Pos.z};
    float phi;
    // phi stretches or shortens the move to the contact so the ball ends just off the corner.
    // Versions below 3 judge by whether the step leads away from the corner, later ones by the
    // sign of t.
    if (physicsVersion < 3) {
        const float2 M{V.x * Dt, V.z * Dt};
        phi = (Engine::dot(M, D - M) <= 0.0f && Engine::dot(D, M) <= 0.0f) ? 1.01f : 0.99f;
    } else {
        phi = t < 0.0f ? 1.01f : 0.99f;
    }

    const float eps = rng.getRand(bounceEnergyLostCornerLower, bounceEnergyLostCornerUpper);
    const float mu = (miuBoundary + miuInBoundary) / 2.0f;

    // Normal from the ball at contact towards the corner, and its tangent.
    const double2 N = UnitD(D.x - static_cast<double>(t) * V.x, D.y - static_cast<double>(t) * V.z);
    const double2 T{-N.z, N.x};
    const double a = N.x * V.x + N.z * V.z;
    const double g = T.x * V.x + T.z * V.z;
    const double sa = T.x * W.x + T.z * W.z;
    const double sn = N.x * W.x + N.z * W.z;
    const double s1 = sa * kr;
    const double s2 = g + static_cast<double>(kr) * W.y;
    const double sl = std::sqrt(s1 * s1 + s2 * s2);
    const double ap = -static_cast<double>(eps) * a;
    const double J = std::min(sl * 2.0 / 7.0, std::abs((ap - a) * mu * (std::abs(a) / 5000.0 + 1.0)));
    double gp = g;
    double sap = sa;
    if (sl > 1e-8) {
        gp = g - (s2 / sl) * J;
        sap = sa - (s1 / sl) * J * kappa;
    }

    PhyCornerCollideResult& r = (*Result)[0];
    r.V = FT(float3{static_cast<float>(N.x * ap + T.x * gp), V.y, static_cast<float>(N.z * ap + T.z * gp)},
             physicsVersion);
    r.W = FT(float3{static_cast<float>(N.x * sn + T.x * sap), static_cast<float>(W.y + (gp - g) * kappa),
                    static_cast<float>(N.z * sn + T.z * sap)},
             physicsVersion);
    r.Rot = NeedRotInfo ? detail::Turn(Rot, W, t) : Rot;
    // For a displacement V * t of 1 the ball stops at 0.99; for one of -1 it backs off to -1.01.
    // The normal N was taken at the unscaled contact point.
    r.Pos = Pos + V * t * phi;
    r.MoveDis = Engine::length(r.Pos - Pos);
    r.randSeed = rng.seed;
}

} // namespace Voru::Core::Physics
