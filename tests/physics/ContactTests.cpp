/*
 * Feeds hand-placed balls, cushion lines, corners and a pocket into the Physics singleton and
 * compares the results with values worked out from the geometry. The detection calls take the best
 * time so far and an id by reference and update them on a hit. The response calls change position
 * and velocity in place, and the tests count the random draws they use through the seed.
 * Parameters, mode flags and seed outlive a test, so the fixture sets them before it and resets
 * them after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "physics/BallListener.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"

using namespace Voru::Core::Physics;
using Engine::float2;
using Engine::float3;
using Engine::quaternion;
using P = PhysicsStaticParams;

namespace {

class ContactTest : public ::testing::Test {
protected:
    Physics& phy = Physics::Instance();
    void SetUp() override {
        P::ResetToDefaults();
        phy.init1(true, true, false, true, 0, true);
        phy.setSeed(1);
        BallListener b;
        b.Init();
    }
    void TearDown() override {
        P::ResetToDefaults();
        phy.init1(false, false, false, false, 0, false);
        phy.setSeed(0);
        phy.deviation = phy.deviation_a = phy.deviation_b = 0.0f;
    }
    float R() const { return P::BallRadius; }
    // Gives the seed reached after a number of draws from seed 1, for tests that began with
    // setSeed(1). The current seed is put back, so the order in which EXPECT_EQ evaluates its
    // arguments does not matter.
    int64_t SeedAfter(int draws) {
        const int64_t saved = phy.getSeed();
        phy.setSeed(1);
        for (int i = 0; i < draws; ++i)
            phy.rand();
        const int64_t s = phy.getSeed();
        phy.setSeed(saved);
        return s;
    }
};

// A ball at x = -0.07 moving +x at 1.5 over a step of 0.02; the cushion line, corner and
// second ball are placed so that it meets each after travelling 0.07 - 2R.
const float3 kPos{-0.07f, 0, 0};
const float3 kV{1.5f, 0, 0};
// One step covers 1.5 * 0.02 = 0.03. With a default radius of about 0.0313 the gap 0.07 - 2R is
// about 0.0074, closed after about 0.0049, well inside the step.
constexpr float kDt = 0.02f;

TEST_F(ContactTest, CushionSegmentIsMetOnlyFromItsPlayingSide) {
    const float x = -R();
    const float expected = (0.07f - 2.0f * R()) / 1.5f;
    struct Case {
        const char* name;
        float3 pos, v;
        float2 d1, d2;
        bool hit;
    };
    // The sign of cross(d2 - d1, v) tells the sides apart: the front case gives 0 * 0 - 1 * 1.5 =
    // -1.5, an approach, and swapping the ends gives +1.5. The resting ball already overlaps the
    // line by half a radius, yet without velocity it is no hit.
    const Case cases[] = {
        {"approaching the front", kPos, kV, {x, -0.5f}, {x, 0.5f}, true},
        {"same line, reversed segment", kPos, kV, {x, 0.5f}, {x, -0.5f}, false},
        {"behind the line", {0.0f, 0, 0}, {-1.5f, 0, 0}, {x, -0.5f}, {x, 0.5f}, false},
        {"moving away", kPos, {-1.5f, 0, 0}, {x, -0.5f}, {x, 0.5f}, false},
        {"parallel", kPos, {0, 0, 1.5f}, {x, -0.5f}, {x, 0.5f}, false},
        {"passing beside its end", {-0.07f, 0, 0.6f}, kV, {x, -0.5f}, {x, 0.5f}, false},
        {"zero length", kPos, kV, {x, 0.0f}, {x, 0.0f}, false},
        {"at rest", {x - 0.5f * R(), 0, 0}, {}, {x, -0.5f}, {x, 0.5f}, false},
    };
    for (const Case& c : cases) {
        // 100 lies far beyond the step, so a valid contact replaces it; a miss must leave it
        // alone.
        float t = 100.0f;
        int id = -1;
        EXPECT_EQ(phy.CheckBoundary(c.d1, c.d2, 104, c.pos, c.v, t, id, kDt), c.hit) << c.name;
        if (c.hit) {
            EXPECT_NEAR(t, expected, 2e-6f) << c.name;
            EXPECT_EQ(id, 104) << c.name;
        } else {
            EXPECT_EQ(t, 100.0f) << c.name;
        }
    }
}

TEST_F(ContactTest, AContactAtExactlyTheBestTimeSoFarKeepsTheFirstOne) {
    const float x = -R();
    float t = 100.0f;
    int id = -1;
    ASSERT_TRUE(phy.CheckBoundary({x, -0.5f}, {x, 0.5f}, 100, kPos, kV, t, id, kDt));
    // A second segment on the same line gives the same time and is not taken.
    EXPECT_FALSE(phy.CheckBoundary({x, -0.4f}, {x, 0.6f}, 102, kPos, kV, t, id, kDt));
    EXPECT_EQ(id, 100);
    // The same holds for a ball pair and a corner tested again at their own time.
    float tPair = 100.0f;
    int pid = -1;
    ASSERT_TRUE(phy.CheckBallCollide(kPos, kV, {}, {}, 5, tPair, pid, kDt, 0, 5));
    EXPECT_FALSE(phy.CheckBallCollide(kPos, kV, {}, {}, 6, tPair, pid, kDt, 0, 6));
    EXPECT_EQ(pid, 5);
    float tCorner = 100.0f;
    int cid = -1;
    // CheckCorner takes the velocity before the position, the reverse of the other two checks;
    // both are float3, so a swap would still compile.
    ASSERT_TRUE(phy.CheckCorner(kV, kPos, {x, 0.0f}, {-1, 1}, {1, 1}, 3, tCorner, cid, kDt));
    EXPECT_FALSE(phy.CheckCorner(kV, kPos, {x, 0.0f}, {-1, 1}, {1, 1}, 4, tCorner, cid, kDt));
    EXPECT_EQ(cid, 3);
}

TEST_F(ContactTest, CornerIsHitOnlyFromInsideItsWedge) {
    const float2 corner{-R(), 0.0f};
    struct Case {
        const char* name;
        float2 v1, v2;
        bool hit;
    };
    // Seen from the corner the ball lies along (-1, 0). Its dot products with v1 and v2 are 1 and
    // -1 in the hit case; changing the sign of either one alone gives a miss.
    const Case cases[] = {
        {"inside the wedge", {-1, 1}, {1, 1}, true},
        {"behind the first edge", {1, 1}, {1, 1}, false},
        {"behind the second edge", {-1, 1}, {-1, 1}, false},
    };
    for (const Case& c : cases) {
        float t = 100.0f;
        int id = -1;
        EXPECT_EQ(phy.CheckCorner(kV, kPos, corner, c.v1, c.v2, 3, t, id, kDt), c.hit) << c.name;
        if (c.hit) {
            EXPECT_NEAR(t, (0.07f - 2.0f * R()) / 1.5f, 2e-6f);
        }
    }
    float t = 100.0f;
    int id = -1;
    EXPECT_FALSE(phy.CheckCorner({}, kPos, corner, {-1, 1}, {1, 1}, 3, t, id, kDt)) << "at rest";
    EXPECT_FALSE(phy.CheckCorner(kV, {-1.0f, 0, 0}, corner, {-1, 1}, {1, 1}, 3, t, id, kDt)) << "far away";
}

TEST_F(ContactTest, OverlappingBallsCollideWithANegativeTimeOnlyWithinTheStep) {
    struct Case {
        const char* name;
        float x;
        bool hit;
    };
    // At x = -0.05 the balls overlap by about 0.0126, so they touched 0.0084 ago, within the step
    // of 0.02. At -0.01 the overlap of about 0.0526 puts the touch 0.035 back, further than one
    // step.
    const Case cases[] = {{"shallow overlap", -0.05f, true}, {"deep overlap", -0.01f, false}};
    for (const Case& c : cases) {
        float t = 100.0f;
        int pid = -1;
        EXPECT_EQ(phy.CheckBallCollide({c.x, 0, 0}, kV, {}, {}, 9, t, pid, kDt, 0, 9), c.hit) << c.name;
        if (c.hit) {
            EXPECT_LT(t, 0.0f);
            EXPECT_GE(t, -kDt);
            EXPECT_EQ(pid, 9);
        }
    }
}

TEST_F(ContactTest, HeadOnHitOfARestingBallWithFullRestitutionExchangesVelocities) {
    // With both limits at 1 and no ball friction the hit loses no speed and makes no spin, which
    // allows the exact comparisons below.
    P::bounceEnergyLostBallLower = P::bounceEnergyLostBallUpper = 1.0f;
    P::miuBall = 0.0f;
    float3 p1{-0.125f, 0, 0}, p2{}, v1 = kV, v2{}, w1{}, w2{};
    quaternion r1{}, r2{};
    phy.RealBallCollide(p1, v1, w1, r1, p2, v2, w2, r2, true, false, 1.0f / 24.0f, false, 0, 1, false);
    ASSERT_EQ(phy.CosAlpha, 1.0f);
    EXPECT_EQ(v1, float3{});
    EXPECT_EQ(v2, kV);
    EXPECT_EQ(w1, float3{});
    EXPECT_EQ(w2, float3{});
    EXPECT_EQ(phy.getSeed(), SeedAfter(1));
}

TEST_F(ContactTest, OverlapOnTheBreakCostsThreeDrawsAndSeparatesTheBalls) {
    for (bool isBreak : {false, true}) {
        // Restarted on each pass, because SeedAfter counts from seed 1.
        phy.setSeed(1);
        float3 p1{-0.01f, 0, 0}, p2{}, v1 = kV, v2{}, w1{}, w2{};
        quaternion r1{}, r2{};
        phy.RealBallCollide(p1, v1, w1, r1, p2, v2, w2, r2, true, isBreak, 0.0f, false, 0, 1, false);
        EXPECT_EQ(phy.getSeed(), SeedAfter(isBreak ? 3 : 1)) << isBreak;
        EXPECT_NEAR(Engine::length(p1 - p2), 2.0f * R(), 1e-5f) << isBreak;
    }
}

TEST_F(ContactTest, CushionResponseReflectsAndSnookerDrawsTwice) {
    for (bool snooker : {false, true}) {
        phy.init1(true, true, snooker, true, 0, true);
        phy.setSeed(1);
        float3 pos{0, 0, 0.4f}, v{0, 0, 2.0f}, w{};
        quaternion rot{};
        phy.RealCollideBoundary({1.0f, 0.5f}, {-1.0f, 0.5f}, true, pos, v, w, rot, 0.01f, false);
        // The parameter is the share of speed kept, not lost: an incoming 2 leaves as -2 times its
        // value.
        EXPECT_NEAR(v.z, -2.0f * P::bounceEnergyLostBoundaryLower, 1e-4f);
        EXPECT_NEAR(v.x, 0.0f, 1e-6f);
        EXPECT_NEAR(pos.z, 0.42f, 1e-6f);
        EXPECT_EQ(phy.getSeed(), SeedAfter(snooker ? 2 : 1));
    }
    // Onto a corner point straight ahead: reversed along the line to the corner.
    float3 pos{0, 0, 0.4f}, v{0, 0, 2.0f}, w{};
    quaternion rot{};
    phy.RealCollideCorner(v, w, rot, pos, {0.0f, 0.5f}, 0.01f, kDt, false);
    EXPECT_NEAR(v.z, -2.0f * P::bounceEnergyLostCornerLower, 1e-4f);
    // Unlike the cushion response, which moves the ball the full 0.02, this one advances it by
    // only 99 percent of that, 0.0198.
    EXPECT_NEAR(pos.z, 0.4f + 2.0f * 0.99f * 0.01f, 1e-6f);
}

// A pocket whose mouth runs along z = 0.5 from (0.1, 0.5) to (-0.1, 0.5); the hole lies beyond it.
const float2 kP1{0.1f, 0.5f};
const float2 kP3{-0.1f, 0.5f};
const float3 kHole{0.0f, 0, 0.55f};
constexpr float kHoleR = 0.06f;

TEST_F(ContactTest, InHoleCases) {
    struct Case {
        const char* name;
        float3 pos, v;
        bool in;
        bool moved;
    };
    // The mouth line decides the result: z = 0.52 is past 0.5, z = 0.48 is not. The position
    // changes only for a ball outside the hole's circle whose motion leads into it; (0.08, 0.52)
    // is about 0.085 from the centre, against a radius of 0.06.
    const Case cases[] = {
        {"centre over the hole, moving out", {0.0f, 0, 0.52f}, {0, 0, -3.0f}, true, false},
        {"not across the mouth", {0.08f, 0, 0.48f}, {0, 0, 1.0f}, false, false},
        {"across, moving away from the hole", {0.08f, 0, 0.52f}, {0, 0, -1.0f}, true, false},
        {"across, at rest", {0.08f, 0, 0.52f}, {}, true, false},
        {"across, heading for the hole", {0.08f, 0, 0.52f}, {-1.0f, 0, 0}, true, true},
    };
    for (const Case& c : cases) {
        float3 pos = c.pos;
        EXPECT_EQ(phy.InHole(kP1, kP3, kHole, kHoleR, pos, c.v), c.in) << c.name;
        EXPECT_EQ(pos != c.pos, c.moved) << c.name;
        // For the ball moving along -z the line of motion passes 0.08 from the centre, so a half
        // chord would need the root of 0.0036 - 0.0064; a resting ball has no direction. Neither
        // may yield NaN.
        EXPECT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.z)) << c.name;
    }
    // Moved back onto its line of motion, one radius inside the hole's rim.
    float3 pos{0.08f, 0, 0.52f};
    phy.InHole(kP1, kP3, kHole, kHoleR, pos, {-1.0f, 0, 0});
    EXPECT_NEAR(pos.z, 0.52f, 1e-6f);
    // The line z = 0.52 passes 0.03 from the centre, giving a half chord of about 0.052; less R
    // that is about 0.0207. The minus sign puts the ball at the far rim, the one it is heading
    // for.
    EXPECT_NEAR(pos.x, -(std::sqrt(kHoleR * kHoleR - 0.03f * 0.03f) - R()), 1e-6f);
}

TEST_F(ContactTest, FixInHoleVelocityAimsAtTheCentreUnlessHeadingIn) {
    const float3 pos{0.05f, 0, 0.5f};
    struct Case {
        const char* name;
        float3 v;
        bool aimed;
    };
    // Against the direction to the centre, (-1, 1) before scaling, the four velocities give dot
    // products of 1, 0.6, -0.8 and -1; the two positive ones are left as they are.
    const Case cases[] = {
        {"straight in", {0, 0, 1.0f}, false},
        {"steeply in", {0.4f, 0, 1.0f}, false},
        {"shallow in", {1.0f, 0, 0.2f}, true},
        {"back out", {0, 0, -1.0f}, true},
    };
    for (const Case& c : cases) {
        const float3 out = phy.FixInHoleVelocity(kP1, {}, kP3, {}, kHole, c.v, pos, kDt);
        if (!c.aimed) {
            EXPECT_EQ(out, c.v) << c.name;
            continue;
        }
        EXPECT_NEAR(Engine::length(out), Engine::length(c.v), 1e-6f) << c.name;
        const float3 dir = Engine::normalizesafe(kHole - pos);
        EXPECT_NEAR(Engine::dot(Engine::normalizesafe(out), dir), 1.0f, 1e-6f) << c.name;
    }
}

} // namespace
