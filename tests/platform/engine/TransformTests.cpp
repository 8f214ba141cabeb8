#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Engine::float3;
using Engine::GameObject;
using Engine::quaternion;
using Engine::Space;

void ExpectNear(float3 a, float3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformMaths : public EngineTest::EngineTest {};

TEST_F(TransformMaths, WorldValuesComposeScaleRotationAndPositionUpTheChain) {
    GameObject* table = GameObject::Create("Table");
    table->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    table->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    table->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    GameObject* ball = GameObject::Create("Ball", &table->transform());
    ball->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});

    // +x turned 90 degrees about y is -z; scaled by 2, then moved by the parent.
    ExpectNear(ball->transform().position(), {10.0f, 0.0f, -2.0f});
    ExpectNear(table->transform().TransformPoint({0.0f, 0.0f, 1.0f}), {12.0f, 0.0f, 0.0f});
    ExpectNear(table->transform().InverseTransformPoint({12.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 1.0f});
    ExpectNear(table->transform().TransformDirection({1.0f, 0.0f, 0.0f}), {0.0f, 0.0f, -1.0f});
    ExpectNear(table->transform().TransformVector({1.0f, 0.0f, 0.0f}), {0.0f, 0.0f, -2.0f});
    ExpectNear(table->transform().InverseTransformVector({0.0f, 0.0f, -2.0f}), {1.0f, 0.0f, 0.0f});
    ExpectNear(table->transform().InverseTransformDirection({0.0f, 0.0f, -1.0f}), {1.0f, 0.0f, 0.0f});
    ExpectNear(table->transform().forward(), {1.0f, 0.0f, 0.0f});
    ExpectNear(table->transform().right(), {0.0f, 0.0f, -1.0f});
    ExpectNear(table->transform().up(), {0.0f, 1.0f, 0.0f});
    ExpectNear(ball->transform().lossyScale(), {2.0f, 2.0f, 2.0f});

    ball->transform().SetPosition({10.0f, 4.0f, 0.0f});
    ExpectNear(ball->transform().localPosition(), {0.0f, 2.0f, 0.0f});
    ExpectNear(ball->transform().position(), {10.0f, 4.0f, 0.0f});
}

TEST_F(TransformMaths, EulerAnglesAreDegreesInZxyOrderAndRoundTrip) {
    // Z first, then X, then Y: (90, 90, 0) takes +z to... x=90 turns +z to -y, y=90 keeps -y.
    GameObject* go = GameObject::Create("Go");
    go->transform().SetEulerAngles({90.0f, 90.0f, 0.0f});
    ExpectNear(go->transform().forward(), {0.0f, -1.0f, 0.0f});
    // z then x: z=90 turns +x to +y, then x=90 turns +y to +z.
    go->transform().SetEulerAngles({90.0f, 0.0f, 90.0f});
    ExpectNear(go->transform().right(), {0.0f, 0.0f, 1.0f});

    struct Case {
        float3 degrees;
    };
    for (const Case& c : {Case{{10.0f, 20.0f, 30.0f}}, Case{{350.0f, 45.0f, 5.0f}}, Case{{0.0f, 270.0f, 180.0f}},
                          Case{{80.0f, 100.0f, 200.0f}}}) {
        go->transform().SetLocalEulerAngles(c.degrees);
        const float3 back = go->transform().localEulerAngles();
        const quaternion q1 = Engine::EulerDegreesToQuaternion(c.degrees);
        const quaternion q2 = Engine::EulerDegreesToQuaternion(back);
        // Same rotation (q and -q are the same one).
        EXPECT_NEAR(std::fabs(Engine::dot(q1, q2)), 1.0f, 1e-5f) << c.degrees.x << " " << c.degrees.y;
        EXPECT_GE(back.x, 0.0f);
        EXPECT_LT(back.y, 360.0f);
    }
    // Straight down: the x angle is 90 and the angle about the vertical goes to y.
    go->transform().SetLocalEulerAngles({90.0f, 30.0f, 0.0f});
    ExpectNear(go->transform().localEulerAngles(), {90.0f, 30.0f, 0.0f}, 1e-3f);
}

TEST_F(TransformMaths, RotateInSelfAndWorldSpace) {
    GameObject* go = GameObject::Create("Go");
    go->transform().SetEulerAngles({0.0f, 90.0f, 0.0f}); // forward is +x
    go->transform().Rotate({90.0f, 0.0f, 0.0f}, Space::Self);
    // About its own x axis (world -z): forward +x goes down.
    ExpectNear(go->transform().forward(), {0.0f, -1.0f, 0.0f});

    go->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    go->transform().Rotate({90.0f, 0.0f, 0.0f}, Space::World);
    // About world x: forward +x does not move.
    ExpectNear(go->transform().forward(), {1.0f, 0.0f, 0.0f});
}

TEST_F(TransformMaths, RotateAroundTurnsPositionAndFacingAboutAWorldAxis) {
    GameObject* go = GameObject::Create("Go");
    go->transform().SetPosition({2.0f, 1.0f, 0.0f}); // facing +z
    go->transform().RotateAround({1.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, 90.0f);
    // About +y through (1, 0, 0): the offset +x goes to -z, the height stays, forward +z goes to +x.
    ExpectNear(go->transform().position(), {1.0f, 1.0f, -1.0f});
    ExpectNear(go->transform().forward(), {1.0f, 0.0f, 0.0f});

    // A zero or non-finite axis or angle moves nothing.
    const float3 before = go->transform().position();
    go->transform().RotateAround({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 45.0f);
    go->transform().RotateAround({0.0f, 0.0f, 0.0f}, {0.0f, NAN, 0.0f}, 45.0f);
    go->transform().RotateAround({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, INFINITY);
    EXPECT_EQ(go->transform().position(), before);
}

TEST_F(TransformMaths, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({5.0f, 0.0f, 0.0f});
    parent->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    parent->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    GameObject* go = GameObject::Create("Go");
    go->transform().SetPosition({1.0f, 2.0f, 3.0f});
    go->transform().SetLocalScale({4.0f, 4.0f, 4.0f});

    go->transform().SetParent(&parent->transform());
    ExpectNear(go->transform().position(), {1.0f, 2.0f, 3.0f});
    ExpectNear(go->transform().lossyScale(), {4.0f, 4.0f, 4.0f});
    ExpectNear(go->transform().forward(), {0.0f, 0.0f, 1.0f});

    go->transform().SetParent(nullptr, false);
    ExpectNear(go->transform().localScale(), {2.0f, 2.0f, 2.0f});
}

} // namespace
