#pragma once

// Free motion of balls over one step: sliding friction, rolling, drag, sleep and
// (optionally) orientation. The batch form always uses the drag rule of the game's
// physics variant, whatever the physics singleton's switch says.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "physics/detail/PhyJobMath.h"
#include "physics/jobs/PhyJobRecords.h"
#include "platform/engine/NativeArray.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {

struct PhyMoveParams {
    float Radius = 0.0f;
    float BallMass = 1.0f;
    float PhyG = 0.02066097f;
    float SlideFriction = 0.0f;
    float Constantphy = 0.0f;
    float PhyInterval = 0.0f; // the friction change always uses the fixed interval
    float rolldrag = 0.0f;
    float slowrolldrag = 0.0f;
    float rolldragy = 0.0f;
    float slowrolldragy = 0.0f;
    float dt = 0.0f; // the step length
    float sqrSleepW2 = 0.0f;
    float sqrSleepV2 = 0.0f;
    float rollMinusFactor = 0.0f;
    float rollWyMinusFactor = 0.0f;
    float sqrSleepV100 = 0.0f;
    float sqrSleepW100 = 0.0f;
    bool needRotInfo = false;
    int physicsVersion = 0;

    // The current values of the physics constants and of the singleton's constantphy.
    static PhyMoveParams FromStatics(float dt, bool needRotInfo);
    // Every field bit for bit (-0 and +0 differ, a NaN equals itself).
    bool SameBits(const PhyMoveParams& o) const;
    // FromStatics(dt, needRotInfo).SameBits(*this), without building the other block.
    bool SameBitsAsStatics(float dt, bool needRotInfo) const;
};

// Moves one record in place: Pos, V, W, Rot (when asked) and MoveDis. PhyMoveBall is the
// out-of-line form of the jobs; the shot simulator inlines the same code into its loop.
[[gnu::always_inline]] inline void PhyMoveBallInline(const PhyMoveParams& p, PhyJobBallMoveData& ball) {
    using detail::FT;
    using Engine::float3;
    const float k = p.Radius * 0.017453292f;
    const float3 P = ball.Pos;
    const float3 V = ball.V;
    const float3 W = ball.W;

    // Velocity of the contact point with the cloth.
    float3 S = FT(float3{V.x + W.z * k, 0.0f, V.z - W.x * k}, p.physicsVersion);
    const bool slides = Engine::lengthsq(S) >= 1e-8f;
    if (!slides)
        S = float3{};

    const float3 F = Engine::normalizesafe(S) * (-p.PhyG * p.BallMass * p.SlideFriction);
    const float s = p.PhyInterval / p.BallMass;
    float3 v = V + F * s;
    float3 w{W.x - F.z * p.Constantphy, W.y, W.z + F.x * p.Constantphy};

    const float3 S1{w.z * k + v.x, 0.0f, v.z - k * w.x};
    bool rolling;
    if (S.x * S1.x + S.z * S1.z < 0.0f) {
        // The friction overshot: the ball starts rolling inside this step.
        if (S1.x != 0.0f) {
            const float sigma = S.x / -S1.x;
            v.x = V.x + (v.x - V.x) * (sigma / (sigma + 1.0f));
        }
        if (S1.z != 0.0f) {
            const float sigma = S.z / -S1.z;
            v.z = V.z + (v.z - V.z) * (sigma / (sigma + 1.0f));
        }
        rolling = true;
    } else {
        rolling = !slides;
    }

    if (rolling) {
        const float loss = std::min(p.rollMinusFactor, Engine::length(v));
        v = v - Engine::normalizesafe(v) * loss;
        w.y = w.y - Engine::sign(w.y) * std::min(p.rollWyMinusFactor, std::abs(w.y));
        w.x = v.z / k;
        w.z = -v.x / k;
    }

    float drag = p.rolldrag;
    float dragy = p.rolldragy;
    if (Engine::lengthsq(v) < p.sqrSleepV100 && w.x * w.x + w.z * w.z < p.sqrSleepW100) {
        drag = p.slowrolldrag;
        dragy = p.slowrolldragy;
    }
    const float kv = 1.0f - drag;
    v = v * kv;
    w.x = w.x * kv;
    w.z = w.z * kv;
    w.y = w.y * (kv * (1.0f - dragy));

    float3 stored = v;
    if (w.x * w.x + w.z * w.z < p.sqrSleepW2 && Engine::lengthsq(v) < p.sqrSleepV2) {
        stored = float3{};
        w.x = 0.0f;
        w.z = 0.0f;
    }
    if (w.y * w.y < p.sqrSleepW2)
        w.y = 0.0f;

    if (p.needRotInfo)
        ball.Rot = detail::Turn(ball.Rot, w, p.dt);

    // A ball put to sleep above still makes this last move.
    const float3 moved = P + v * p.dt;
    ball.MoveDis = Engine::length(moved - P);
    ball.Pos = moved;
    ball.V = stored;
    ball.W = w;
}
void PhyMoveBall(const PhyMoveParams& p, PhyJobBallMoveData& ball);

// Up to four balls' records as lanes (lane k is ball k), for PhyMoveBalls4.
struct PhyMoveLanes {
    alignas(16) float px[4];
    alignas(16) float py[4];
    alignas(16) float pz[4];
    alignas(16) float vx[4];
    alignas(16) float vy[4];
    alignas(16) float vz[4];
    alignas(16) float wx[4];
    alignas(16) float wy[4];
    alignas(16) float wz[4];
    alignas(16) float moveDis[4];
    Engine::quaternion rot[4];
};

// PhyMoveBallInline on the first count lanes at once. Each lane runs the scalar step's
// float operations in its order (vector arithmetic is lane-wise IEEE single precision,
// unfused under -ffp-contract=off); both sides of every branch are computed and the
// lane's own taken by a select of the bits, so a lane ends with the bits the scalar step
// gives that ball, NaN and infinities included. The two truncations and the turn run
// per lane as in the scalar step. The other lanes are computed on what they hold and
// never read back.
[[gnu::always_inline]] inline void PhyMoveBalls4(const PhyMoveParams& p, PhyMoveLanes& l, int count) {
    using detail::F4;
    using detail::I4;
    using detail::Load4;
    using detail::Select4;
    using detail::Splat4;
    using detail::Sqrt4;
    using detail::Store4;
    const F4 zero = Splat4(0.0f);
    const F4 minNormal = Splat4(Engine::FLT_MIN_NORMAL);
    const float ks = p.Radius * 0.017453292f;
    const F4 k = Splat4(ks);
    const F4 Px = Load4(l.px), Py = Load4(l.py), Pz = Load4(l.pz);
    const F4 Vx = Load4(l.vx), Vy = Load4(l.vy), Vz = Load4(l.vz);
    const F4 Wx = Load4(l.wx), Wy = Load4(l.wy), Wz = Load4(l.wz);

    // S = FT(V.x + W.z k, 0, V.z - W.x k); the truncation of the literal 0 is +0.
    alignas(16) float sx[4];
    alignas(16) float sz[4];
    Store4(sx, Vx + Wz * k);
    Store4(sz, Vz - Wx * k);
    // A value below 1e-6 in size (never an infinity) truncates to +0 at the truncation's
    // first test: only the other lanes are truncated one by one.
    const F4 tiny = Splat4(1e-6f);
    const I4 absMask = detail::Splat4I(0x7fffffff);
    const F4 Tx = Load4(sx), Tz = Load4(sz);
    const I4 zeroX = reinterpret_cast<F4>(reinterpret_cast<I4>(Tx) & absMask) < tiny;
    const I4 zeroZ = reinterpret_cast<F4>(reinterpret_cast<I4>(Tz) & absMask) < tiny;
    const std::uint64_t lanesUsed = (std::uint64_t{1} << count) - 1;
    for (std::uint64_t m = ~detail::LaneBits(zeroX) & lanesUsed; m != 0; m &= m - 1) {
        const int i = std::countr_zero(m);
        sx[i] = detail::FT(sx[i], p.physicsVersion);
    }
    for (std::uint64_t m = ~detail::LaneBits(zeroZ) & lanesUsed; m != 0; m &= m - 1) {
        const int i = std::countr_zero(m);
        sz[i] = detail::FT(sz[i], p.physicsVersion);
    }
    F4 Sx = Select4(zeroX, zero, Load4(sx)), Sy = zero, Sz = Select4(zeroZ, zero, Load4(sz));
    const I4 slides = Sx * Sx + Sy * Sy + Sz * Sz >= Splat4(1e-8f);
    Sx = Select4(slides, Sx, zero);
    Sy = Select4(slides, Sy, zero);
    Sz = Select4(slides, Sz, zero);

    // F = normalizesafe(S) * (-g m mu).
    const F4 l2S = Sx * Sx + Sy * Sy + Sz * Sz;
    const I4 sUnit = l2S > minNormal;
    const F4 invS = Splat4(1.0f) / Sqrt4(l2S);
    const F4 c = Splat4(-p.PhyG * p.BallMass * p.SlideFriction);
    const F4 Fx = Select4(sUnit, Sx * invS, zero) * c;
    const F4 Fy = Select4(sUnit, Sy * invS, zero) * c;
    const F4 Fz = Select4(sUnit, Sz * invS, zero) * c;
    const F4 s = Splat4(p.PhyInterval / p.BallMass);
    F4 vx = Vx + Fx * s, vy = Vy + Fy * s, vz = Vz + Fz * s;
    const F4 cp = Splat4(p.Constantphy);
    F4 wx = Wx - Fz * cp, wy = Wy, wz = Wz + Fx * cp;

    const F4 S1x = wz * k + vx;
    const F4 S1z = vz - k * wx;
    const I4 overshoot = Sx * S1x + Sz * S1z < zero;
    {
        const F4 one = Splat4(1.0f);
        const F4 sigmaX = Sx / -S1x;
        const F4 sigmaZ = Sz / -S1z;
        const F4 newX = Vx + (vx - Vx) * (sigmaX / (sigmaX + one));
        const F4 newZ = Vz + (vz - Vz) * (sigmaZ / (sigmaZ + one));
        vx = Select4(overshoot & (S1x != zero), newX, vx);
        vz = Select4(overshoot & (S1z != zero), newZ, vz);
    }
    const I4 rolling = overshoot | ~slides;
    {
        // loss = min(rollMinusFactor, |v|); v -= normalizesafe(v) loss.
        const F4 l2v = vx * vx + vy * vy + vz * vz;
        const F4 len = Sqrt4(l2v);
        const F4 rmf = Splat4(p.rollMinusFactor);
        const F4 loss = Select4(len < rmf, len, rmf);
        const I4 vUnit = l2v > minNormal;
        const F4 invV = Splat4(1.0f) / len;
        const F4 rx = vx - Select4(vUnit, vx * invV, zero) * loss;
        const F4 ry = vy - Select4(vUnit, vy * invV, zero) * loss;
        const F4 rz = vz - Select4(vUnit, vz * invV, zero) * loss;
        // w.y -= sign(w.y) min(rollWyMinusFactor, |w.y|).
        const F4 absWy = reinterpret_cast<F4>(reinterpret_cast<I4>(wy) & absMask);
        const F4 rwmf = Splat4(p.rollWyMinusFactor);
        const F4 sign = Select4(wy > zero, Splat4(1.0f), Select4(wy < zero, Splat4(-1.0f), zero));
        const F4 ry2 = wy - sign * Select4(absWy < rwmf, absWy, rwmf);
        const F4 rwx = rz / k;
        const F4 rwz = -rx / k;
        vx = Select4(rolling, rx, vx);
        vy = Select4(rolling, ry, vy);
        vz = Select4(rolling, rz, vz);
        wy = Select4(rolling, ry2, wy);
        wx = Select4(rolling, rwx, wx);
        wz = Select4(rolling, rwz, wz);
    }

    const I4 slow =
        (vx * vx + vy * vy + vz * vz < Splat4(p.sqrSleepV100)) & (wx * wx + wz * wz < Splat4(p.sqrSleepW100));
    const float kvFast = 1.0f - p.rolldrag;
    const float kvSlow = 1.0f - p.slowrolldrag;
    const F4 kv = Select4(slow, Splat4(kvSlow), Splat4(kvFast));
    const F4 ky = Select4(slow, Splat4(kvSlow * (1.0f - p.slowrolldragy)), Splat4(kvFast * (1.0f - p.rolldragy)));
    vx = vx * kv;
    vy = vy * kv;
    vz = vz * kv;
    wx = wx * kv;
    wz = wz * kv;
    wy = wy * ky;

    const F4 sleepW2 = Splat4(p.sqrSleepW2);
    const I4 asleep = (wx * wx + wz * wz < sleepW2) & (vx * vx + vy * vy + vz * vz < Splat4(p.sqrSleepV2));
    wx = Select4(asleep, zero, wx);
    wz = Select4(asleep, zero, wz);
    wy = Select4(wy * wy < sleepW2, zero, wy);

    if (p.needRotInfo) {
        alignas(16) float tx[4];
        alignas(16) float ty[4];
        alignas(16) float tz[4];
        Store4(tx, wx);
        Store4(ty, wy);
        Store4(tz, wz);
        for (int i = 0; i < count; ++i) {
            l.rot[i] = detail::Turn(l.rot[i], Engine::float3{tx[i], ty[i], tz[i]}, p.dt);
        }
    }

    // A ball put to sleep above still makes this last move.
    const F4 dt = Splat4(p.dt);
    const F4 mx = Px + vx * dt, my = Py + vy * dt, mz = Pz + vz * dt;
    const F4 dx = mx - Px, dy = my - Py, dz = mz - Pz;
    Store4(l.moveDis, Sqrt4(dx * dx + dy * dy + dz * dz));
    Store4(l.px, mx);
    Store4(l.py, my);
    Store4(l.pz, mz);
    Store4(l.vx, Select4(asleep, zero, vx));
    Store4(l.vy, Select4(asleep, zero, vy));
    Store4(l.vz, Select4(asleep, zero, vz));
    Store4(l.wx, wx);
    Store4(l.wy, wy);
    Store4(l.wz, wz);
}

// The step of a ball at exact rest (+0 velocity and spin), without running it. Under
// finite parameters with a positive radius, positive sleep limits and a step of 0 or more,
// PhyMoveBall leaves such a ball at +0 velocity and spin (the sleep step clears every spin
// sign), its orientation unchanged when that is finite without a -0 component (the turn
// is then the identity quaternion on the left), and moves it by (0 * (1 - drag)) * dt,
// which can still turn a -0 coordinate into +0. Applies says when that holds.
class PhyRestStep {
public:
    explicit PhyRestStep(const PhyMoveParams& p);
    bool Applies(const PhyJobBallMoveData& ball) const {
        return valid_ && ExactlyZero(ball.V) && ExactlyZero(ball.W) &&
               (!needRotInfo_ || FiniteWithoutMinusZero(ball.Rot));
    }
    // What PhyMoveBall gives a ball for which Applies holds.
    void Move(PhyJobBallMoveData& ball) const {
        const Engine::float3 moved{ball.Pos.x + move_, ball.Pos.y + move_, ball.Pos.z + move_};
        ball.MoveDis = Engine::length(moved - ball.Pos);
        ball.Pos = moved;
    }

    // True when the step leaves a ball with these values exactly as it is: Applies holds
    // for them, the zero move is +0, every position coordinate is finite and not -0 (so
    // x + 0 is x and x - x is +0, whose length is +0) and the kept move distance is +0.
    bool Unchanged(Engine::float3 pos, Engine::float3 v, Engine::float3 w, const Engine::quaternion& rot,
                   float moveDis) const {
        // The same conditions as bit tests, combined without branches: the kept move
        // distance and the seven velocity and spin components are +0 when their bits
        // together are all zero.
        using std::bit_cast;
        const std::uint32_t zeros = bit_cast<std::uint32_t>(moveDis) | bit_cast<std::uint32_t>(v.x) |
                                    bit_cast<std::uint32_t>(v.y) | bit_cast<std::uint32_t>(v.z) |
                                    bit_cast<std::uint32_t>(w.x) | bit_cast<std::uint32_t>(w.y) |
                                    bit_cast<std::uint32_t>(w.z);
        return zeroMoveValid_ && zeros == 0u && (CleanBit(pos.x) & CleanBit(pos.y) & CleanBit(pos.z)) != 0u &&
               (!needRotInfo_ || FiniteWithoutMinusZero(rot));
    }

private:
    // Finite (the exponent field not all ones) and not -0, as 1 or 0.
    static unsigned CleanBit(float f) {
        const auto b = std::bit_cast<std::uint32_t>(f);
        return static_cast<unsigned>((b & 0x7f800000u) != 0x7f800000u) & static_cast<unsigned>(b != 0x80000000u);
    }
    static bool Clean(float f) { return CleanBit(f) != 0u; }
    // +0 is the only float whose bits are all zero.
    static bool ExactlyZero(Engine::float3 v) {
        return (std::bit_cast<std::uint32_t>(v.x) | std::bit_cast<std::uint32_t>(v.y) |
                std::bit_cast<std::uint32_t>(v.z)) == 0u;
    }
    static bool FiniteWithoutMinusZero(Engine::quaternion q) {
        return Clean(q.x) && Clean(q.y) && Clean(q.z) && Clean(q.w);
    }

    bool valid_ = false;
    bool needRotInfo_ = false;
    float move_ = 0.0f;          // each component of the zero move
    bool zeroMoveValid_ = false; // valid_ and the zero move is +0
};

struct PhyNormalMovePJob {
    Engine::NativeArray<PhyJobBallMoveData>* Datas = nullptr;
    PhyMoveParams Params;

    void Execute(int index) { PhyMoveBall(Params, (*Datas)[index]); }
};

struct PhyNormalMoveJob {
    Engine::float3 OriPos;
    Engine::float3 OriV;
    Engine::float3 OriW;
    Engine::quaternion OriRot;
    int ballId = 0;
    PhyMoveParams Params;
    PhyJobBallMoveData Result; // the moved ball

    void Execute() {
        Result = PhyJobBallMoveData{ballId, OriPos, OriV, OriW, OriRot, 0.0f};
        PhyMoveBall(Params, Result);
    }
};

} // namespace Voru::Core::Physics
