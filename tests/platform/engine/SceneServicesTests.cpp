// The rigid-body world, pointer input, screen size, labels and render-side state.

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/Time.h"

using namespace Engine;

namespace {

// The engine services used here are static and shared by the whole process. Resetting on both
// sides keeps planes, objects, input and screen size from leaking between tests.
class SceneServices : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

// Builds a sphere body that the simulation moves, which is why isKinematic is switched off. The
// returned pointer is only borrowed; the tests never delete it.
Rigidbody* Ball(float3 at, float radius = 0.1f) {
    GameObject* go = GameObject::Create("Ball");
    go->transform().SetPosition(at);
    go->AddComponent<SphereCollider>(radius);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = false;
    return rb;
}

} // namespace

TEST_F(SceneServices, BodyFallsOneStepAndRestsOnThePlane) {
    PhysicsWorld::SetGravity({0.0f, -10.0f, 0.0f});
    // The fields are a point on the plane, its normal, its layer and its list of holes, which is
    // empty here.
    PhysicsWorld::AddStaticPlane(StaticPlane{{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 3, {}});
    Rigidbody* rb = Ball({0.0f, 0.5f, 0.0f});
    int hits = 0;
    rb->onCollision.Subscribe([&](const Collision& c) {
        ++hits;
        EXPECT_EQ(c.layer, 3);
    });
    PhysicsWorld::Simulate(0.1f);
    // Velocity is updated before position: 0 - 10 * 0.1 = -1, then 0.5 - 1 * 0.1 = 0.4. The
    // opposite order would leave the ball at 0.5 after the first step.
    EXPECT_FLOAT_EQ(rb->velocity.y, -1.0f);
    EXPECT_FLOAT_EQ(rb->position().y, 0.4f);
    for (int i = 0; i < 20; ++i)
        PhysicsWorld::Simulate(0.1f);
    EXPECT_FLOAT_EQ(rb->position().y, 0.1f); // resting on the plane by its radius
    // At rest no downward speed may remain, or the body would keep pushing into the plane.
    EXPECT_GE(rb->velocity.y, 0.0f);
    EXPECT_GT(hits, 0);
}

TEST_F(SceneServices, HoleLetsBodyAndRayThrough) {
    // One hole, centred at x = 1 with radius 0.3, in a plane on layer 5.
    StaticPlane table{{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 5, {{{1.0f, 0.0f, 0.0f}, 0.3f}}};
    PhysicsWorld::AddStaticPlane(table);
    // At height 0.05 the ball, with radius 0.1, already overlaps the plane's level. Only the hole
    // lets it sink instead of being pushed up.
    Rigidbody* rb = Ball({1.0f, 0.05f, 0.0f});
    for (int i = 0; i < 10; ++i)
        PhysicsWorld::Simulate(0.02f);
    EXPECT_LT(rb->position().y, 0.0f);

    RaycastHit hit;
    // The last argument is a bit mask of layers, so 1 << 5 selects the table. This ray goes down
    // through the centre of the hole and finds nothing.
    EXPECT_FALSE(PhysicsWorld::Raycast({1.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 5.0f, 1 << 5));
    // x = 0 is 1 away from the hole's centre, beyond its 0.3 radius, so the ray meets the surface
    // 1 below its start.
    ASSERT_TRUE(PhysicsWorld::Raycast({0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 5.0f, 1 << 5));
    EXPECT_FLOAT_EQ(hit.distance, 1.0f);
    EXPECT_EQ(hit.normal, (float3{0.0f, 1.0f, 0.0f}));
    EXPECT_FALSE(PhysicsWorld::Raycast({0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 0.5f, 1 << 5)); // too short
    EXPECT_FALSE(PhysicsWorld::Raycast({0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 5.0f, 1 << 4)); // other layer
}

TEST_F(SceneServices, KinematicAndDisabledColliderBodies) {
    PhysicsWorld::AddStaticPlane(StaticPlane{});
    Rigidbody* still = Ball({0.0f, 1.0f, 0.0f});
    // A kinematic body is not moved by gravity, so its position must stay exactly the same.
    still->isKinematic = true;
    Rigidbody* ghost = Ball({2.0f, 0.05f, 0.0f});
    // Without an enabled collider the body still falls, but the plane no longer holds it.
    ghost->GetComponent<SphereCollider>()->SetEnabled(false);
    PhysicsWorld::Simulate(0.1f);
    EXPECT_EQ(still->position(), (float3{0.0f, 1.0f, 0.0f}));
    EXPECT_LT(ghost->position().y, 0.05f - 0.05f); // fell through the plane
}

TEST_F(SceneServices, AutoSimulationRunsFixedStepsPerFrame) {
    PhysicsWorld::SetFixedDeltaTime(0.02f);
    // Steps are counted relative to this value, so the test does not rely on where the counter
    // starts.
    const auto before = PhysicsWorld::stepCount();
    Runtime::RunFrame(0.05f); // two whole steps, 0.01 s carried
    EXPECT_EQ(PhysicsWorld::stepCount() - before, 2);
    // The carried 0.01 s and this 0.01 s make up one more whole step of 0.02 s.
    Runtime::RunFrame(0.01f);
    EXPECT_EQ(PhysicsWorld::stepCount() - before, 3);
    PhysicsWorld::SetAutoSimulation(false);
    // With auto simulation on, 0.1 s would have added about five steps.
    Runtime::RunFrame(0.1f);
    EXPECT_EQ(PhysicsWorld::stepCount() - before, 3);
    // Frame time is used up in slices of this length, so a zero length would make no progress and
    // is rejected.
    EXPECT_THROW(PhysicsWorld::SetFixedDeltaTime(0.0f), std::invalid_argument);
}

TEST_F(SceneServices, PressCountsInItsFrameOnly) {
    Input::SetMousePosition({10.0f, 20.0f, 0.0f});
    Input::PressMouseButton(0);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)); // between frames: counts for the next one
    Runtime::RunFrame(0.016f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (float3{10.0f, 20.0f, 0.0f}));
    Runtime::RunFrame(0.016f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The button was never released, so it still counts as held, although the press itself was
    // reported in one frame only.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_THROW(Input::GetMouseButtonDown(3), std::out_of_range);
}

// The wheel counts for one frame; fingers sent between frames are reported from the
// next one and stay until replaced; with multi-touch off only the first is reported.
TEST_F(SceneServices, WheelAndTouches) {
    Input::ScrollMouseWheel({0.0f, -1.0f});
    EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f);
    Runtime::RunFrame(0.016f);
    EXPECT_EQ(Input::mouseScrollDelta().y, -1.0f);
    Runtime::RunFrame(0.016f);
    EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f);

    Input::SetTouches({{0, {1.0f, 2.0f}, TouchPhase::Began}, {1, {5.0f, 6.0f}, TouchPhase::Began}});
    EXPECT_EQ(Input::touchCount(), 0);
    Runtime::RunFrame(0.016f);
    // Two fingers were sent, but multi-touch is off after the reset. GetTouch checks its index
    // against this reported count, so index 1 throws.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
    // Takes effect at once: the second finger was kept all along and appears without another
    // frame.
    Input::SetMultiTouchEnabled(true);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).position.x, 5.0f);
    Runtime::RunFrame(0.016f);
    // The phase is reported as it was sent and does not advance by itself, so whoever supplies
    // touches must also send the later phases.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // An empty list is how the fingers are lifted, and like any other touch input it counts from
    // the next frame.
    Input::SetTouches({});
    Runtime::RunFrame(0.016f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

TEST_F(SceneServices, ScreenAndLabels) {
    EXPECT_EQ(Screen::width(), 1920);
    Screen::SetResolution(800, 600);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_THROW(Screen::SetResolution(0, 600), std::invalid_argument);

    Runtime::RunFrame(0.016f);
    GUI::Label({1, 2, 3, 4}, "a", {20, true});
    GUI::Label({1, 2, 3, 4}, "b");
    ASSERT_EQ(GUI::LabelsOfLastFrame().size(), 2u);
    // A new frame starts a new list, so "c" replaces "a" and "b" instead of joining them.
    Runtime::RunFrame(0.016f);
    GUI::Label({1, 2, 3, 4}, "c");
    auto labels = GUI::LabelsOfLastFrame();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "c");
    EXPECT_EQ(labels[0].frame, Time::frameCount());
}

TEST_F(SceneServices, RenderStateIsKeptPerRenderer) {
    GameObject* a = CreatePrimitive(PrimitiveType::Sphere);
    EXPECT_EQ(a->name(), "Sphere");
    auto* trail = a->AddComponent<TrailRenderer>();
    trail->material().SetColor("_TintColor", {1, 1, 1, 0.5f});
    GameObject* b = GameObject::Instantiate(*a);
    // The clone must have a material of its own. If the two shared one, this change would show in
    // the original's colour checked below.
    b->GetComponent<TrailRenderer>()->material().SetColor("_TintColor", {0, 0, 0, 1});
    EXPECT_EQ(trail->material().GetColor("_TintColor"), (float4{1, 1, 1, 0.5f}));

    EXPECT_EQ(Camera::main(), nullptr);
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    // The lookup gave null while there was no camera; it now returns the one with this flag set.
    cam->isMain = true;
    EXPECT_EQ(Camera::main(), cam);
}

TEST_F(SceneServices, ComponentsInChildrenSkipInactiveBranchesUnlessAsked) {
    GameObject* root = GameObject::Create("Fx");
    root->AddComponent<ParticleSystem>();
    GameObject* on = GameObject::Create("On", &root->transform());
    on->AddComponent<ParticleSystem>();
    GameObject* off = GameObject::Create("Off", &root->transform());
    off->AddComponent<ParticleSystem>();
    GameObject::Create("Deep", &off->transform())->AddComponent<ParticleSystem>();
    // Turning Off inactive also hides Deep below it, although Deep itself was not changed. That
    // leaves Fx and On, so 2 of the 4 systems are found.
    off->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<ParticleSystem>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<ParticleSystem>(true).size(), 4u);
    root->SetActive(false);
    // An inactive root hides the whole tree, even On, which is still active itself.
    EXPECT_TRUE(root->GetComponentsInChildren<ParticleSystem>().empty());
    // The search covers the starting object as well as its descendants, so Off and Deep make 2.
    EXPECT_EQ(off->GetComponentsInChildren<ParticleSystem>(true).size(), 2u);
}

TEST_F(SceneServices, PropertyBlocksKeepOneValueOfOneKindPerName) {
    MaterialPropertyBlock block;
    block.SetVector("_EdgeNor", {0.0f, 1.0f, 0.0f, 1.0f});
    block.SetFloat("_Len", 1.0f);
    block.SetColor("_BaseColor", Color{1.0f, 0.5f, 0.0f, 1.0f});
    EXPECT_EQ(block.GetFloat("_Len"), 1.0f);
    EXPECT_FALSE(block.GetVector("_Len")); // a float, not a vector
    EXPECT_FALSE(block.GetFloat("_Missing"));
    // A name has a single slot, so a value of another kind evicts the old one instead of sitting
    // beside it.
    block.SetFloat("_EdgeNor", 2.0f); // replaces the vector
    EXPECT_FALSE(block.GetVector("_EdgeNor"));

    GameObject* go = GameObject::Create("Shape");
    auto* r = go->AddComponent<MeshRenderer>();
    EXPECT_FALSE(r->HasPropertyBlock());
    r->SetPropertyBlock(block);
    block.Clear(); // the renderer holds a copy
    MaterialPropertyBlock out;
    // Reading from a clone checks two copies at once: the renderer kept its own block after the
    // Clear, and instantiating carried that block over.
    GameObject::Instantiate(*go)->GetComponent<MeshRenderer>()->GetPropertyBlock(out);
    EXPECT_EQ(out.GetColor("_BaseColor"), (Color{1.0f, 0.5f, 0.0f, 1.0f}));
    // Setting an empty block counts as removing it, so the renderer reports none.
    r->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(r->HasPropertyBlock());
}
