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

// The values the step forms from the parameters alone, by the step's own operations (so
// with the same bits), for a caller that moves many balls on the same parameters.
struct PhyMoveTerms {
    float k = 0.0f;      // the radius times pi / 180
    float force = 0.0f;  // the sliding friction force's length
    float s = 0.0f;      // the interval over the mass
    float kvRoll = 0.0f; // the velocity's factor after the drag, and the vertical spin's
    float kvyRoll = 0.0f;
    float kvSlow = 0.0f; // the same under the slow drag
    float kvySlow = 0.0f;
    float rollDv = 0.0f; // the friction's velocity change on a ball that does not slide
    // The parameters leave a ball's +0 vertical velocity at +0 (see PhyFlatStepApplies);
    // flatParts: the same but for the step's own condition.
    bool flat = false;
    bool flatParts = false;

    [[gnu::always_inline]] static PhyMoveTerms Of(const PhyMoveParams& p) {
        PhyMoveTerms t;
        t.k = p.Radius * 0.017453292f;
        t.force = -p.PhyG * p.BallMass * p.SlideFriction;
        t.s = p.PhyInterval / p.BallMass;
        t.kvRoll = 1.0f - p.rolldrag;
        t.kvyRoll = t.kvRoll * (1.0f - p.rolldragy);
        t.kvSlow = 1.0f - p.slowrolldrag;
        t.kvySlow = t.kvSlow * (1.0f - p.slowrolldragy);
        // Without sliding the friction's direction is +0: each component of its force is
        // 0 * force, of its velocity change (0 * force) * s (a signed zero, or NaN).
        t.rollDv = 0.0f * t.force * t.s;
        const auto finite = [](float f) { return std::isfinite(f); };
        const auto finiteNotMinus = [](float f) { return std::isfinite(f) && !std::signbit(f); };
        t.flatParts = finite(t.force) && finite(t.s) && finite(p.rollMinusFactor) && finiteNotMinus(t.kvRoll) &&
                      finiteNotMinus(t.kvSlow);
        t.flat = t.flatParts && FlatStep(p.dt);
        return t;
    }
    // Makes these Of(q) for q = the parameters they were formed from with dt replaced.
    void SetStep(float dt) { flat = flatParts && FlatStep(dt); }
    // The step's condition: finite and without sign (+0 times it is +0).
    static bool FlatStep(float dt) { return std::isfinite(dt) && !std::signbit(dt); }
};

// Moves one record in place: Pos, V, W, Rot (when asked) and MoveDis, with t =
// PhyMoveTerms::Of(p). PhyMoveBall is the out-of-line form of the jobs; the shot simulator
// inlines the same code into its loop, also on a view of a ball's own fields (any Ball
// with those five members): the step reads Pos, V and W before it writes anything, and
// Rot right before it writes Rot. Short: a ball that does not slide skips the friction
// work whose result is known (the jobs keep the full form, against which it is tested).
// Flat: a ball for which PhyFlatStepApplies holds, whose vertical velocity stays +0 (there
// the plane's components alone are worked).
template <bool Short = true, bool Flat = false, class Ball>
[[gnu::always_inline]] inline void PhyMoveBallInline(const PhyMoveParams& p, const PhyMoveTerms& t, Ball& ball) {
    using detail::FT;
    using Engine::float3;
    const float k = t.k;
    const float3 P = ball.Pos;
    const float3 V = ball.V;
    const float3 W = ball.W;
    // With Flat the vertical component of v is +0 throughout, so a squared length adds +0
    // to a square (which is never -0), which leaves it as it is.
    const auto lengthsq = [](float3 a) __attribute__((always_inline)) {
        return Flat ? a.x * a.x + a.z * a.z : Engine::lengthsq(a);
    };
    const auto length = [&](float3 a) __attribute__((always_inline)) {
        return std::sqrt(lengthsq(a));
    };
    // normalizesafe; with Flat on the plane's components alone (the same squared length),
    // the vertical component left +0.
    const auto normalizesafe = [&](float3 a) __attribute__((always_inline)) {
        if constexpr (Flat) {
            const float l2 = lengthsq(a);
            if (!(l2 > Engine::FLT_MIN_NORMAL)) {
                return float3{};
            }
            const float inv = 1.0f / std::sqrt(l2);
            return float3{a.x * inv, 0.0f, a.z * inv};
        } else {
            return Engine::normalizesafe(a);
        }
    };

    // Velocity of the contact point with the cloth.
    float3 S = FT(float3{V.x + W.z * k, 0.0f, V.z - W.x * k}, p.physicsVersion);
    const bool slides = lengthsq(S) >= 1e-8f;
    if (!slides)
        S = float3{};

    float3 v;
    float3 w;
    bool rolling;
    if (Short && !slides) {
        // S is +0, so F is 0 * force in each component and v = V + (0 * force) * s; the
        // overshoot test below adds two products of +0 (a signed zero or NaN, never below
        // 0), so the ball rolls, and the roll sets w.x and w.z from v: only W.y is kept.
        v = float3{V.x + t.rollDv, Flat ? 0.0f : V.y + t.rollDv, V.z + t.rollDv};
        w = W;
        rolling = true;
    } else {
        const float3 n = normalizesafe(S);
        const float3 F = Flat ? float3{n.x * t.force, 0.0f, n.z * t.force} : n * t.force;
        const float s = t.s;
        v = Flat ? float3{V.x + F.x * s, 0.0f, V.z + F.z * s} : V + F * s;
        w = float3{W.x - F.z * p.Constantphy, W.y, W.z + F.x * p.Constantphy};
        const float3 S1{w.z * k + v.x, 0.0f, v.z - k * w.x};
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
    }

    if (rolling) {
        const float loss = std::min(p.rollMinusFactor, length(v));
        const float3 n = normalizesafe(v);
        v = Flat ? float3{v.x - n.x * loss, 0.0f, v.z - n.z * loss} : v - n * loss;
        w.y = w.y - Engine::sign(w.y) * std::min(p.rollWyMinusFactor, std::abs(w.y));
        w.x = v.z / k;
        w.z = -v.x / k;
    }

    // The drag: kv = 1 - drag, the vertical spin's factor kv * (1 - dragy).
    float kv = t.kvRoll;
    float kvy = t.kvyRoll;
    if (lengthsq(v) < p.sqrSleepV100 && w.x * w.x + w.z * w.z < p.sqrSleepW100) {
        kv = t.kvSlow;
        kvy = t.kvySlow;
    }
    v = Flat ? float3{v.x * kv, 0.0f, v.z * kv} : v * kv;
    w.x = w.x * kv;
    w.z = w.z * kv;
    w.y = w.y * kvy;

    float3 stored = v;
    if (w.x * w.x + w.z * w.z < p.sqrSleepW2 && lengthsq(v) < p.sqrSleepV2) {
        stored = float3{};
        w.x = 0.0f;
        w.z = 0.0f;
    }
    if (w.y * w.y < p.sqrSleepW2)
        w.y = 0.0f;

    if (p.needRotInfo)
        ball.Rot = detail::Turn(ball.Rot, w, p.dt);

    // A ball put to sleep above still makes this last move. With Flat the vertical move is
    // +0 (+0 times a step of +0 or more), and the finite P.y less itself +0.
    const float3 moved = Flat ? float3{P.x + v.x * p.dt, P.y + 0.0f, P.z + v.z * p.dt} : P + v * p.dt;
    ball.MoveDis = length(moved - P);
    ball.Pos = moved;
    ball.V = stored;
    ball.W = w;
}
// When the flat form gives the step's bits: the ball's vertical velocity +0 and its height
// finite, under parameters (t.flat) with a finite friction force, interval over mass and
// roll loss, drag factors and a step of +0 or more. Then every vertical velocity the step
// forms is +0: V.y plus a zero (a friction direction's +0 component times finite
// factors), less +0 times a finite loss, times a factor without sign; the move's vertical
// part is +0 times the step, and the height less itself +0.
template <class Ball>
[[gnu::always_inline]] inline bool PhyFlatStepApplies(const PhyMoveTerms& t, const Ball& ball) {
    return t.flat && std::bit_cast<std::uint32_t>(ball.V.y) == 0u && std::isfinite(ball.Pos.y);
}

[[gnu::always_inline]] inline void PhyMoveBallInline(const PhyMoveParams& p, PhyJobBallMoveData& ball) {
    PhyMoveBallInline<false>(p, PhyMoveTerms::Of(p), ball);
}
void PhyMoveBall(const PhyMoveParams& p, PhyJobBallMoveData& ball);

// The step of a ball at exact rest (+0 velocity and spin), without running it. Under
// finite parameters with a positive radius, positive sleep limits and a step of 0 or more,
// PhyMoveBall leaves such a ball at +0 velocity and spin (the sleep step clears every spin
// sign), its orientation unchanged when that is finite without a -0 component (the turn
// is then the identity quaternion on the left), and moves it by (0 * (1 - drag)) * dt,
// which can still turn a -0 coordinate into +0. Applies says when that holds.
class PhyRestStep {
public:
    explicit PhyRestStep(const PhyMoveParams& p);
    // PhyRestStep(q) for q = the parameters this was built on with dt and needRotInfo
    // replaced: the other conditions and the resting drag do not depend on them.
    PhyRestStep WithStep(float dt, bool needRotInfo) const {
        PhyRestStep r = *this;
        r.needRotInfo_ = needRotInfo;
        r.valid_ = partsValid_ && dt >= 0.0f && std::isfinite(dt);
        r.move_ = zeroDrag_ * dt;
        r.zeroMoveValid_ = r.valid_ && std::bit_cast<std::uint32_t>(r.move_) == 0u;
        return r;
    }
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

    // The part of Unchanged that does not depend on the ball: Unchanged holds for every
    // ball whose values meet the rest (the zero bits, a finite position and orientation
    // without -0) exactly when this does.
    bool KeepsRestingBalls() const { return zeroMoveValid_; }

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
    bool partsValid_ = false; // valid_ but for the step's own conditions
    bool needRotInfo_ = false;
    float zeroDrag_ = 0.0f;      // 0 times the resting drag factor
    float move_ = 0.0f;          // each component of the zero move, zeroDrag_ * dt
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
