#include "physics/jobs/PhyMoveJobs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/detail/PhyJobMath.h"

namespace Voru::Core::Physics {

PhyMoveParams PhyMoveParams::FromStatics(float dt, bool needRotInfo) {
    using P = PhysicsStaticParams;
    PhyMoveParams p;
    p.Radius = P::BallRadius;
    p.BallMass = P::BallMass;
    p.PhyG = P::g;
    p.SlideFriction = P::slideFriction;
    p.Constantphy = Physics::Instance().constantphy;
    p.PhyInterval = P::PhyInterval;
    p.rolldrag = P::rolldrag;
    p.slowrolldrag = P::slowrolldrag;
    p.rolldragy = P::rolldragy;
    p.slowrolldragy = P::slowrolldragy;
    p.dt = dt;
    p.sqrSleepW2 = P::sqrSleepW2;
    p.sqrSleepV2 = P::sqrSleepV2;
    p.rollMinusFactor = P::rollMinusFactor;
    p.rollWyMinusFactor = P::rollWyMinusFactor;
    p.sqrSleepV100 = P::sqrSleepV100;
    p.sqrSleepW100 = P::sqrSleepW100;
    p.needRotInfo = needRotInfo;
    p.physicsVersion = P::PhysicsVersion;
    return p;
}

// The seventeen floats from Radius to sqrSleepW100 lie back to back: comparing their
// bytes is comparing every field's bits.
static_assert(offsetof(PhyMoveParams, sqrSleepW100) - offsetof(PhyMoveParams, Radius) == 16 * sizeof(float));
bool PhyMoveParams::SameBits(const PhyMoveParams& o) const {
    // Eight 8-byte words and one 4-byte word, each loaded by a fixed-size copy.
    const auto* a = reinterpret_cast<const unsigned char*>(&Radius);
    const auto* b = reinterpret_cast<const unsigned char*>(&o.Radius);
    std::uint64_t diff = 0;
    for (size_t k = 0; k < 64; k += 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + k, 8);
        std::memcpy(&y, b + k, 8);
        diff |= x ^ y;
    }
    std::uint32_t x;
    std::uint32_t y;
    std::memcpy(&x, a + 64, 4);
    std::memcpy(&y, b + 64, 4);
    return diff == 0 && x == y && needRotInfo == o.needRotInfo && physicsVersion == o.physicsVersion;
}

bool PhyMoveParams::SameBitsAsStatics(float stepDt, bool rotInfo) const {
    using P = PhysicsStaticParams;
    const auto same = [](float a, float b) {
        return static_cast<unsigned>(std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b));
    };
    // Each field against the value FromStatics reads for it; & keeps the chain free of branches.
    const unsigned all = same(Radius, P::BallRadius) & same(BallMass, P::BallMass) & same(PhyG, P::g) &
                         same(SlideFriction, P::slideFriction) & same(Constantphy, Physics::Instance().constantphy) &
                         same(PhyInterval, P::PhyInterval) & same(rolldrag, P::rolldrag) &
                         same(slowrolldrag, P::slowrolldrag) & same(rolldragy, P::rolldragy) &
                         same(slowrolldragy, P::slowrolldragy) & same(dt, stepDt) & same(sqrSleepW2, P::sqrSleepW2) &
                         same(sqrSleepV2, P::sqrSleepV2) & same(rollMinusFactor, P::rollMinusFactor) &
                         same(rollWyMinusFactor, P::rollWyMinusFactor) & same(sqrSleepV100, P::sqrSleepV100) &
                         same(sqrSleepW100, P::sqrSleepW100) & static_cast<unsigned>(needRotInfo == rotInfo) &
                         static_cast<unsigned>(physicsVersion == P::PhysicsVersion);
    return all != 0;
}

void PhyMoveBall(const PhyMoveParams& p, PhyJobBallMoveData& ball) {
    PhyMoveBallInline(p, ball);
}

PhyRestStep::PhyRestStep(const PhyMoveParams& p) : needRotInfo_(p.needRotInfo) {
    // Every value the step multiplies a zero by, or divides by, must be finite (0 times
    // an infinity is NaN), including the products it forms. The step's own conditions
    // last, apart, for WithStep.
    const float all[] = {p.Radius,
                         p.BallMass,
                         p.PhyG,
                         p.SlideFriction,
                         p.Constantphy,
                         p.PhyInterval,
                         p.rolldrag,
                         p.slowrolldrag,
                         p.rolldragy,
                         p.slowrolldragy,
                         p.sqrSleepW2,
                         p.sqrSleepV2,
                         p.rollMinusFactor,
                         p.rollWyMinusFactor,
                         p.sqrSleepV100,
                         p.sqrSleepW100,
                         p.PhyInterval / p.BallMass,
                         -p.PhyG * p.BallMass * p.SlideFriction,
                         p.Radius * 0.017453292f,
                         (1.0f - p.rolldrag) * (1.0f - p.rolldragy),
                         (1.0f - p.slowrolldrag) * (1.0f - p.slowrolldragy)};
    partsValid_ = p.Radius > 0.0f && p.sqrSleepW2 > 0.0f && p.sqrSleepV2 > 0.0f;
    for (float f : all) {
        partsValid_ = partsValid_ && std::isfinite(f);
    }
    valid_ = partsValid_ && p.dt >= 0.0f && std::isfinite(p.dt);
    // The drag of a resting ball: the slow one when both squared speeds (0) are below
    // their limits.
    const float drag = 0.0f < p.sqrSleepV100 && 0.0f < p.sqrSleepW100 ? p.slowrolldrag : p.rolldrag;
    zeroDrag_ = 0.0f * (1.0f - drag);
    move_ = zeroDrag_ * p.dt;
    zeroMoveValid_ = valid_ && std::bit_cast<std::uint32_t>(move_) == 0u;
}

} // namespace Voru::Core::Physics
