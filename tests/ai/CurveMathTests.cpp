// The curve maths of the curved-shot solver: roots, the path model and its tests.

#include <gtest/gtest.h>

#include <cmath>

#include "ai/AIAssembly.h"
#include "physics/Physics.h"
#include "platform/engine/PhysicsWorld.h"

using Engine::float3;
using Voru::Core::Math::AIAssembly;
using Voru::Core::Math::Quadratic;

namespace {

constexpr float Drag = 58.0f;
constexpr float G = 0.02066097f;

} // namespace

TEST(CurveMath, QuadraticRoots) {
    AIAssembly m;
    m.SolveQuadratic(1.0f, -3.0f, 2.0f); // (t - 1)(t - 2)
    EXPECT_FLOAT_EQ(m.tempf, 1.0f);
    EXPECT_FLOAT_EQ(m.tempf2, 2.0f);
    m.SolveQuadratic(1.0f, 0.0f, 1.0f); // no real root
    EXPECT_EQ(m.tempf, 1000000.0f);
    EXPECT_EQ(m.tempf2, 1000000.0f);
    // A double root is both roots: nothing of the previous equation is left behind.
    m.SolveQuadratic(1.0f, -3.0f, 2.0f);
    m.SolveQuadratic(1.0f, -4.0f, 4.0f);
    EXPECT_FLOAT_EQ(m.tempf, 2.0f);
    EXPECT_FLOAT_EQ(m.tempf2, 2.0f);
    // A straight path along an axis: the one linear crossing.
    m.SolveQuadratic(0.0f, 2.0f, -4.0f);
    EXPECT_FLOAT_EQ(m.tempf, 2.0f);
    EXPECT_EQ(m.tempf2, 1000000.0f);
}

TEST(CurveMath, CubicRootsForEachSignOfTheDiscriminant) {
    AIAssembly m;
    // Delta > 0: t^3 + t + 2 = (t + 1)(t^2 - t + 2), one real root.
    m.SolveThred(0.0f, 1.0f, 2.0f);
    EXPECT_NEAR(m.tempf, -1.0f, 1e-5f);
    EXPECT_EQ(m.tempf2, 10000000.0f);
    EXPECT_EQ(m.tempf3, 10000000.0f);
    // Delta < 0: (t - 1)(t - 2)(t - 3) = t^3 - 6t^2 + 11t - 6, three real roots.
    m.SolveThred(-6.0f, 11.0f, -6.0f);
    EXPECT_NEAR(m.tempf, 3.0f, 1e-4f);
    EXPECT_NEAR(m.tempf2, 1.0f, 1e-4f);
    EXPECT_NEAR(m.tempf3, 2.0f, 1e-4f);
    // Delta = 0: (t - 1)^2 (t + 2) = t^3 - 3t + 2.
    m.SolveThred(0.0f, -3.0f, 2.0f);
    EXPECT_NEAR(m.tempf, 1.0f, 1e-5f);
    EXPECT_NEAR(m.tempf2, -2.0f, 1e-5f);
    EXPECT_EQ(m.tempf3, 10000000.0f);

    EXPECT_NEAR(AIAssembly::Pow1div3(-8.0f), -2.0f, 1e-5f);
    EXPECT_NEAR(AIAssembly::Pow1div3(27.0f), 3.0f, 1e-5f);
    EXPECT_EQ(AIAssembly::Pow1div3(0.0f), 0.0f);
}

TEST(CurveMath, PathStartsAtTheStartBulgesSidewaysAndEndsAtTheEnd) {
    AIAssembly m;
    Quadratic q;
    const float3 start{-1.0f, 0.0f, 0.0f};
    const float3 end{1.0f, 0.0f, 0.0f};
    const float h = 0.3f;
    m.Quadratic(q, start, h, end, Drag, G);
    const float dt = Engine::PhysicsWorld::fixedDeltaTime();
    EXPECT_FLOAT_EQ(q.t, std::sqrt(8.0f * h / (Drag * G * dt * dt)));
    const auto at = [&](float t) {
        return float3{q.ax * t * t + q.bx * t + q.cx, 0.0f, q.az * t * t + q.bz * t + q.cz};
    };
    EXPECT_EQ(at(0.0f).x, start.x);
    EXPECT_NEAR(at(q.t).x, end.x, 1e-4f);
    EXPECT_NEAR(at(q.t).z, end.z, 1e-4f);
    // Travelling +x, the side (v.z, 0, -v.x) is -z: a positive bulge swerves to -z.
    EXPECT_NEAR(at(q.t / 2.0f).z, -h, 1e-4f);

    // The cushion lines: x = +-2 are never reached, z = -0.2 is (the bulge reaches -0.3).
    EXPECT_FALSE(m.CheckQuadraticCrossWall(q, -2.0f, 2.0f, -1.0f, 1.0f));
    EXPECT_TRUE(m.CheckQuadraticCrossWall(q, -2.0f, 2.0f, -0.2f, 1.0f));

    // A ball on the bulge is met at a turning point of the distance; one off it is not.
    const float d2 = 0.003920688f;
    EXPECT_TRUE(m.SolveQuadraticCrossBall(q, float3{0.0f, 0.0f, -h}, d2));
    EXPECT_FALSE(m.SolveQuadraticCrossBall(q, float3{0.0f, 0.0f, 0.2f}, d2));
    EXPECT_TRUE(m.CalculateAnsSrqDistanceLittleThanD2(q.t / 2.0f, q, float3{0.0f, 0.0f, -h}, d2));
    EXPECT_NEAR(m.p, 0.0f, 1e-4f);
    EXPECT_NEAR(m.q, -h, 1e-4f);
}

TEST(CurveMath, StartVelocitySpinAndCueAnglesOfAPath) {
    auto& phy = Voru::Core::Physics::Physics::Instance();
    phy.setSeed(12345);
    AIAssembly m;
    Quadratic q;
    const float3 start{-1.0f, 0.0f, 0.0f};
    const float3 end{1.0f, 0.0f, 0.0f};
    m.Quadratic(q, start, 0.3f, end, Drag, G);
    const float3 pathStart = m.v_start;
    const float R = 0.031307694f;
    m.GetVW(start, end, 0.3f, Drag, G, R);
    // The same start velocity as the path's (T = Qua.t), forward and to the bulge side.
    EXPECT_NEAR(m.v_start.x, pathStart.x, 1e-4f);
    EXPECT_NEAR(m.v_start.z, pathStart.z, 1e-4f);
    EXPECT_GT(m.v_start.x, 0.0f);
    EXPECT_LT(m.v_start.z, 0.0f);
    EXPECT_EQ(m.w_start.y, 0.0f);
    EXPECT_GE(m.theta1, 45.0f);
    EXPECT_LT(m.theta1, 90.0f);
    EXPECT_EQ(m.theta1, std::floor(m.theta1));
    EXPECT_GE(m.r, 0.7f * R);
    EXPECT_LE(m.r, R);
    EXPECT_GT(m.theta2, 0.0f);
    // Drawn from the physics generator: the same seed, the same angles.
    const float theta1 = m.theta1;
    const float r = m.r;
    phy.setSeed(12345);
    m.GetVW(start, end, 0.3f, Drag, G, R);
    EXPECT_EQ(m.theta1, theta1);
    EXPECT_EQ(m.r, r);
}
