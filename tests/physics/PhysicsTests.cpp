/*
 * Drives the physics object through its random generator, a cue shot, single steps of ball
 * movement, sleeping and logging, with exact float comparisons where the arithmetic allows.
 * Physics is one shared instance and its parameters are static, so seed, switches, thresholds and
 * scratch vectors such as vv outlive a test; the fixture sets them up before and resets them
 * after. A shot writes v and w, and NormalPhysics then takes both by reference and changes them
 * together with position and rotation.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "physics/BallListener.h"
#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/LogBuffers.h"

using namespace Voru::Core::Physics;
using Engine::float2;
using Engine::float3;
using Engine::quaternion;
using P = PhysicsStaticParams;

namespace {

class PhysicsTest : public ::testing::Test {
protected:
    Physics& phy = Physics::Instance();
    void SetUp() override {
        P::ResetToDefaults();
        phy.init1(true, true, false, true, 0, true);
        BallListener b;
        // Init stores constantphy in the shared Physics object, where it outlives this ball; it is
        // worked out from PhyInterval and BallRadius, so the parameters must be reset first.
        b.Init(); // constantphy for the default radius
    }
    void TearDown() override {
        P::ResetToDefaults();
        phy.init1(false, false, false, false, 0, false);
        phy.setSeed(0);
    }
};

TEST_F(PhysicsTest, GeneratorFromSeedOne) {
    phy.setSeed(1);
    phy.rand();
    // 1 * 10009 + 7 = 10016, and the next draw is 10016 * 10009 + 7 = 100250151; both are below
    // the modulus 1000000007.
    EXPECT_EQ(phy.getSeed(), 10016);
    phy.rand();
    EXPECT_EQ(phy.getSeed(), 100250151);
}

TEST_F(PhysicsTest, DrawsAndLookAhead) {
    phy.setSeed(1);
    EXPECT_EQ(phy.getRandNow(0, 100), 16); // 10016 mod 100
    // Looking ahead leaves the seed alone and keeps the draw in tempRandNow; getRand then commits
    // the same one.
    EXPECT_EQ(phy.getSeed(), 1);
    EXPECT_EQ(phy.tempRandNow, 10016);
    EXPECT_EQ(phy.getRand(0, 100), 16);
    EXPECT_EQ(phy.getSeed(), 10016);
    float f = phy.getRand(0.0f, 1.0f);
    EXPECT_EQ(f, 1.0f * static_cast<float>(100250151) / static_cast<float>(1000000007));
    // A negative seed stays negative: the remainder takes the dividend's sign.
    phy.setSeed(-1);
    phy.rand();
    EXPECT_EQ(phy.getSeed(), -10002);
}

TEST_F(PhysicsTest, EmptyIntRangeGivesMinAndStillAdvances) {
    phy.setSeed(1);
    // A width of zero would mean a remainder by zero, which is undefined for integers, so min
    // comes back; the seed still moves on, so the number of draws does not depend on the range.
    EXPECT_EQ(phy.getRand(5, 5), 5);
    EXPECT_EQ(phy.getSeed(), 10016);
    EXPECT_EQ(phy.getRandNow(-3, -3), -3);
}

TEST_F(PhysicsTest, HugeSeedsWrapInsteadOfOverflowing) {
    phy.setSeed(std::numeric_limits<std::int64_t>::max());
    phy.rand();
    // Unsigned multiplication wraps modulo 2^64, where signed overflow would be undefined. Here
    // the wrapped value is 2^63 - 10002, still positive once cast back, and the remainder is taken
    // on the signed value.
    const std::int64_t expected =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) * 10009u + 7u) %
        1000000007;
    EXPECT_EQ(phy.getSeed(), expected);
}

TEST_F(PhysicsTest, ShotAlongCueOneZero) {
    float3 v;
    float3 w;
    phy.Shot(500.0f, 0.0f, 0.0f, 0.0f, float2{1.0f, 0.0f}, 0.0f, v, w, 0.0f);
    const float I = MathHelper::FixFloat(500.0f / 474.3243f, 0);
    EXPECT_EQ(v.x, 0.0f);
    // The cue's first component drives z; in InitShotAndStep the cue {0, 1} drives x instead.
    EXPECT_EQ(v.z, MathHelper::FixFloat(I, 0));
    EXPECT_GT(v.z, 1.0f);
    // No side spin from x = 0, and a centre hit on a level cue gives no rolling spin either.
    EXPECT_EQ(w.y, 0.0f);
    EXPECT_EQ(w.x, 0.0f);
    EXPECT_EQ(w.z, 0.0f);
    // A top hit (z > 0) spins the ball forward about x.
    phy.Shot(500.0f, 0.0f, 0.01f, 0.0f, float2{1.0f, 0.0f}, 0.0f, v, w, 0.0f);
    EXPECT_GT(w.x, 0.0f);
    EXPECT_EQ(w.y, 0.0f);
}

TEST_F(PhysicsTest, BallAtRestStaysAtRest) {
    float3 pos{0.3f, 0.0f, -0.2f};
    float3 v;
    float3 w;
    quaternion rot;
    float moved = -1.0f;
    phy.NormalPhysics(pos, v, w, rot, moved, 0.02f, true, 0);
    EXPECT_EQ(pos, (float3{0.3f, 0.0f, -0.2f}));
    EXPECT_EQ(v, float3{});
    EXPECT_EQ(w, float3{});
    EXPECT_EQ(moved, 0.0f);
    EXPECT_EQ(rot, quaternion::identity());
    EXPECT_EQ(phy.vv, float3{});
}

// The physics test scene's values, with sleeping and drag small enough to watch the
// friction phase.
void SceneValues() {
    P::slideFriction = 30.0f;
    P::rollMinusFactor = 0.0007589744f;
    P::rollWyMinusFactor = 0.0016866098f;
    P::rolldrag = 0.0f;
    P::rolldragy = 0.0f;
    P::slowrolldrag = 0.0f;
    P::slowrolldragy = 0.0f;
    P::sqrSleepV2 = 1e-12f;
    P::sqrSleepW2 = 1e-12f;
}

TEST_F(PhysicsTest, SlidingBallThatReversesInsideTheStepEndsExactlyRolling) {
    SceneValues();
    // Spin is in degrees per second, so rR turns it into surface speed: it is about 0.000546 with
    // the default radius, and a speed of 1 rolls at about 1830 deg/s.
    const float rR = P::BallRadius * Physics::k;
    // Nearly rolling: the friction change of one step overshoots the contact velocity.
    float3 v{0.0f, 0.0f, 1.0f};
    // Two degrees per second above rolling leaves a slip of only about 0.0011.
    float3 w{1.0f / rR + 2.0f, 0.0f, 0.0f};
    float3 pos;
    quaternion rot;
    float moved = 0.0f;
    phy.NormalPhysics(pos, v, w, rot, moved, 0.02f, false, 0);
    EXPECT_LT(Engine::dot(phy.vvnext, phy.vv), 1.0f); // sanity: the scratch is kept
    // Rolling, before drag (zero here): w.z = -v.x / rR and w.x = v.z / rR exactly.
    EXPECT_EQ(w.x, v.z / rR);
    EXPECT_EQ(w.z, -v.x / rR);
    EXPECT_EQ(phy.vvnext, float3{});
}

TEST_F(PhysicsTest, SlowDragDependsOnTheSwitchAtTheThreshold) {
    P::rolldrag = 0.1f;
    P::slowrolldrag = 0.5f;
    P::sqrSleepV2 = 0.0f;
    P::sqrSleepW2 = 0.0f;
    // Without rolling loss |v|^2 is still exactly 1 when it is compared with sqrSleepV100.
    P::rollMinusFactor = 0.0f;
    const float rR = P::BallRadius * Physics::k;
    auto step = [&](bool switchOn) {
        phy.Physics_Switch = switchOn;
        // Rolling exactly with |v|^2 == sqrSleepV100 after the rolling phase.
        float3 v{0.0f, 0.0f, 1.0f};
        float3 w{1.0f / rR, 0.0f, 0.0f};
        float3 pos;
        quaternion rot;
        float moved = 0.0f;
        P::sqrSleepV100 = 1.0f;
        // So large that the spin cannot decide the outcome, which leaves the velocity comparison
        // alone.
        P::sqrSleepW100 = 1e30f;
        phy.NormalPhysics(pos, v, w, rot, moved, 0.02f, false, 0);
        return v.z;
    };
    const float off = step(false);
    const float on = step(true);
    EXPECT_EQ(off, 1.0f * (1.0f - 0.5f)); // slow drag: |v|^2 <= threshold
    EXPECT_EQ(on, 1.0f * (1.0f - 0.1f));  // fast drag: not strictly below
}

TEST_F(PhysicsTest, SleepStopsTheBallButKeepsAStrongSideSpin) {
    // A slow rolling ball: its rolling spin (about 183 deg/s) is under the spin
    // threshold, its side spin of 400 deg/s is not.
    P::sqrSleepV2 = 1.0f;
    // The limits are squares: 183^2 is about 33500, below 1e5, while 390^2 is 152100, above it.
    P::sqrSleepW2 = 1e5f;
    P::rollWyMinusFactor = 10.0f;
    P::rolldrag = P::slowrolldrag = 0.0f;
    P::rolldragy = P::slowrolldragy = 0.0f;
    float3 v{0.0f, 0.0f, 0.1f};
    float3 w{0.1f / (P::BallRadius * Physics::k), 400.0f, 0.0f};
    float3 pos;
    quaternion rot;
    float moved = 0.0f;
    phy.NormalPhysics(pos, v, w, rot, moved, 0.02f, false, 0);
    EXPECT_EQ(v, float3{});
    EXPECT_EQ(w.x, 0.0f);
    EXPECT_EQ(w.z, 0.0f);
    // One step takes rollWyMinusFactor off the side spin: 400 - 10.
    EXPECT_EQ(w.y, 390.0f);
    BallListener b;
    b.w = w;
    EXPECT_FALSE(b.IsSleeping(false));
}

TEST_F(PhysicsTest, RotationTurnsByTheSpinOverTheStep) {
    SceneValues();
    float3 v{0.0f, 0.0f, 1.0f};
    float3 w{1.0f / (P::BallRadius * Physics::k), 0.0f, 0.0f};
    float3 pos;
    quaternion rot;
    float moved = 0.0f;
    phy.NormalPhysics(pos, v, w, rot, moved, 0.02f, true, 0);
    // NormalPhysics has already updated w, so the turn is worked out from the spin after the step;
    // degrees become radians through k.
    const quaternion q = quaternion::EulerXYZ(w * 0.02f * Physics::k);
    EXPECT_EQ(rot, q * quaternion::identity());
    EXPECT_GT(moved, 0.0f);
}

TEST_F(PhysicsTest, DeviationCurve) {
    phy.CalculateDeviationParams(1.0f, 5.0f);
    EXPECT_EQ(phy.deviation_a, 5.0f);
    // With these values a * x^b gives 1 at x = 0.05 and 5 at x = 1, the two arguments.
    EXPECT_NEAR(phy.deviation_b, 0.53724f, 1e-5f); // ln(1/5) / ln(0.05)
}

TEST(BallListener, SleepAndStopFlags) {
    BallListener b;
    b.v = {0.0f, 3.0f, 0.0f}; // v.y is ignored
    EXPECT_TRUE(b.IsSleeping(true));
    EXPECT_FALSE(b.isMoveToStop); // already asleep
    b.v = {0.1f, 0.0f, 0.0f};
    EXPECT_FALSE(b.IsSleeping(true));
    EXPECT_FALSE(b.IsSleepLastFrameEnd);
    b.v = {};
    EXPECT_TRUE(b.IsSleeping(true));
    // Set by the call that first finds the ball still and cleared by the next, so a second call in
    // the same frame loses it.
    EXPECT_TRUE(b.isMoveToStop); // first comparison after motion
    EXPECT_TRUE(b.IsSleeping(true));
    EXPECT_FALSE(b.isMoveToStop);
    b.v = {-0.0f, 0.0f, -0.0f}; // either zero is zero
    b.w = {-0.0f, -0.0f, 0.0f};
    EXPECT_TRUE(b.IsSleeping(false));
    b.w.y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(b.IsSleeping(false));
    // The smallest positive float counts as motion: there is no tolerance, and squaring it would
    // underflow to zero.
    b.w.y = std::numeric_limits<float>::denorm_min();
    EXPECT_FALSE(b.IsSleeping(false));
}

TEST(BallListener, InitShotAndStep) {
    P::ResetToDefaults();
    BallListener b;
    b.localPosition = {-0.5f, 0.0f, 0.0f};
    b.PhysicsPosition = b.localPosition;
    b.Init();
    EXPECT_EQ(b.hitShapeId, -2);
    EXPECT_EQ(b.DefaultPhysicsPosition, b.PhysicsPosition);
    EXPECT_EQ(Physics::Instance().constantphy,
              MathHelper::FixFloat(P::PhyInterval / (P::BallRadius * 0.006981317f), 0));
    b.Shot(800.0f, 0.0f, 0.0f, 0.0f, {0.0f, 1.0f}, 0.0f, false);
    EXPECT_GT(b.v.x, 0.0f);
    b.PhysicsUpdate(0.02f, true);
    EXPECT_EQ(b.localPosition, b.PhysicsPosition);
    b.ballIsOut = true;
    const float3 at = b.PhysicsPosition;
    b.PhysicsUpdate(0.02f, true);
    EXPECT_EQ(b.PhysicsPosition, at);
    b.ResetPosition();
    EXPECT_EQ(b.PhysicsPosition, (float3{-0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(b.ToString().rfind("PhysicsPosition : (-0.5000000, 0.0000000, 0.0000000) v : ", 0), 0u);
}

} // namespace

namespace {

TEST(PhysicsLog, WritesPercisionLinesOnlyWhenBothSwitchesAreOnAndChangesNothing) {
    P::ResetToDefaults();
    Physics& phy = Physics::Instance();
    auto run = [&](bool enable, bool need) {
        Physics::EnableLog = enable;
        phy.NeedLog = need;
        float3 v;
        float3 w;
        phy.Shot(700.0f, 0.01f, -0.005f, 0.1f, float2{0.6f, 0.8f}, 0.0f, v, w, 0.0f);
        float3 pos;
        quaternion rot;
        float moved = 0.0f;
        phy.NormalPhysics(pos, v, w, rot, moved, 0.02f, true, 0);
        // Both switches outlive the run, so they are turned off before anything else can log.
        Physics::EnableLog = false;
        phy.NeedLog = false;
        return std::make_pair(pos, rot);
    };
    Engine::LogBuffers::Clear("Percision");
    const auto quiet = run(true, false);
    EXPECT_FALSE(Engine::LogBuffers::Has("Percision") && !Engine::LogBuffers::Get("Percision").empty());
    const auto logged = run(true, true);
    const std::string text = Engine::LogBuffers::Get("Percision");
    EXPECT_NE(text.find("[Physics] Shot cue1 = "), std::string::npos);
    EXPECT_NE(text.find("[Physics] Shot after v = "), std::string::npos);
    EXPECT_NE(text.find("[Physics] NormalPhysics before ballID 0 v = "), std::string::npos);
    EXPECT_NE(text.find(" isPure False\n"), std::string::npos);
    // Exact equality: writing the log must not alter a single bit of the motion.
    EXPECT_EQ(quiet.first, logged.first);
    EXPECT_EQ(quiet.second, logged.second);

    Engine::LogBuffers::Clear("Percision");
    // PrintLog depends on EnableLog but not on NeedLog, which is off in both calls although the
    // second one writes.
    P::PrintLog();
    EXPECT_TRUE(Engine::LogBuffers::Get("Percision").empty());
    Physics::EnableLog = true;
    P::PrintLog();
    Physics::EnableLog = false;
    EXPECT_EQ(Engine::LogBuffers::Get("Percision").rfind("[Physics] PhyStaticParams {\n", 0), 0u);
    Engine::LogBuffers::Clear("Percision");
}

} // namespace
