// The ball view: state changes, shadow, trail tint and the pocket drop on the engine's
// rigid-body world.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/GameManager.h"
#include "core/Lua/LuaBinderCustom.h"
#include "core/Lua/LuaResLoaderUtils.h"
#include "core/Lua/LuaStateManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineComponentTemplates.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/StoredAssets.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/engine/Templates.h"
#include "playback/Geometry.h"
#include "playback/LayerHelper.h"
#include "playback/lua/PlaybackBinding.h"
#include "resources/GfxManager.h"
#include "rules/GameRuleStaticParams.h"
#include "tests/playback/PlaybackTestScene.h"

namespace PlaybackTest {
namespace {

using BallVoru::Mechanics::BallState;
using Voru::Core::Physics::PhysicsStaticParams;

class BallView : public PlaybackScene {
protected:
    // The order matters: the script files must be on disk and the binder registered before the Lua
    // manager is added, because the frame run afterwards is where the manager loads Main.lua and
    // reports HasInit.
    void SetUp() override {
        PlaybackScene::SetUp();
        registry = Velmo::Core::GameManager::Instance();
        registry->Init();
        registry->SetLooper(std::make_unique<StepLooper>());
        // Scripts that record which view reached which script entry.
        LuaResLoaderUtils::Init(LuaResLoaderUtils::DEFAULT_INIT_LIST);
        const auto scripts = temp.path() / "content" / "Lua";
        std::filesystem::create_directories(scripts);
        std::ofstream(scripts / "LuaInitFiles.txt") << "Main\n";
        // The two stubs append to one string, so a test can compare both which entries were called
        // and in what order, for example "gfx3;rail3;".
        std::ofstream(scripts / "Main.lua") << R"(
            calls = ""
            GfxUtils = { PlayInPocketGfx = function(ball) calls = calls .. "gfx" .. ball.id .. ";" end }
            LSlideRailController = {
                OnBallReachPocketEnd = function(ball) calls = calls .. "rail" .. ball.id .. ";" end }
        )";
        LuaBinderCustom::AddBinder(BallVoru::Mechanics::PlaybackBinding::Bind);
        host = registry->AddManager<Voru::Game::LuaStateManager>();
        Engine::Runtime::RunFrame(0.02f);
        ASSERT_TRUE(host->HasInit);
        // The pocket floor under every pocket, off the table-surface layer.
        Engine::PhysicsWorld::AddStaticPlane(Engine::StaticPlane{
            {0.0f, -Voru::Core::Rule::GameRuleStaticParams::PocketBottomHeight, 0.0f}, {0.0f, 1.0f, 0.0f}, 9, {}});
    }

    // Puts ball id at the centre of pocket 0 and starts its drop.
    Ball* DropIntoPocket0(int id, float inHoleFrameTime = 0.01f) {
        auto& pocket = match().table.PocketListeners[0];
        auto& ball = live(id);
        // The height is set to 0, so the drop begins at table level directly over the hole.
        ball.PhysicsPosition = {pocket.HoleCenter.x, 0.0f, pocket.HoleCenter.z};
        ball.pocketId = 0;
        ball.pocket = &pocket;
        ball.ballIsOut = true;
        ball.IsInHoleing = true;
        ball.InHoleFrameTime = inHoleFrameTime;
        ball.w = {90.0f, 0.0f, 0.0f};
        // OnState comes last because the view takes its start values from the live ball: w becomes
        // the body's angular velocity, and InHoleFrameTime decides whether a manual physics step
        // is requested.
        view(id)->OnState(BallState::EnterInPocket);
        return view(id);
    }
    void RunUntilDropEnds(Ball* v) {
        // The cap of 200 frames gives the drop four simulated seconds before the test fails
        // instead of looping on.
        for (int i = 0; i < 200 && v->IsPlayingPocketPhy; ++i)
            Engine::Runtime::RunFrame(0.02f);
        // A fatal assertion leaves this helper only; the calling test goes on with its next line.
        ASSERT_FALSE(v->IsPlayingPocketPhy);
    }

    // The binder list and DontDispose are static and outlive the fixture, so they are put back
    // here; otherwise the next test would start with this one's binder still registered.
    void TearDown() override {
        LuaBinderCustom::ClearBinders();
        PlaybackScene::TearDown();
        Velmo::Core::GameManager::DontDispose = false;
    }
    // The fallback "?" keeps a missing or non-text variable apart from an empty call record.
    std::string Calls() { return host->LuaState->GetValue("calls").AsText().value_or("?"); }
    // Lets the main-thread queue run the script calls.
    void Drain() { Engine::Runtime::RunFrame(0.0f); }

    class StepLooper : public Velmo::Core::GameLogicLooper {
    public:
        // Matches the 0.02 s frames that RunUntilDropEnds plays, so game logic and engine advance
        // by the same amount.
        float DeltaTime() const override { return 0.02f; }
        void LogicUpdate() override {}
    };

    Velmo::Core::GameManager* registry = nullptr;
    Voru::Game::LuaStateManager* host = nullptr;
};

// A template naming the view (a barrier ball's form) makes one with its number, over
// the collider and body it drops with; a number that is no integer refuses the tree.
TEST_F(BallView, ATemplateMakesTheViewWithItsNumber) {
    Engine::EngineComponentTemplates::Register();
    Ball::RegisterTemplate();
    std::string error;
    auto t = Engine::StoredAssets::Read("Template", "Ball_Barrier", R"({"components": [
        {"type": "SphereCollider", "properties": {"radius": 0.03, "enabled": false}}, {"type": "Rigidbody"},
        {"type": "Ball", "properties": {"ballNumber": -1}}]})",
                                        error);
    ASSERT_NE(t, nullptr) << error;
    Engine::GameObject* go = dynamic_cast<Engine::TemplateAsset&>(*t).Instantiate();
    ASSERT_NE(go, nullptr);
    Ball* view = go->GetComponent<Ball>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ballNumber, -1);
    // Init finds the collider and body on the same object; the template does not link them to the
    // view by itself.
    view->Init();
    EXPECT_EQ(view->ballCollider, go->GetComponent<Engine::SphereCollider>());
    EXPECT_EQ(view->rigidbody, go->GetComponent<Engine::Rigidbody>());

    auto bad = Engine::StoredAssets::Read(
        "Template", "Bad", R"({"components": [{"type": "Ball", "properties": {"ballNumber": "one"}}]})", error);
    // Reading succeeds although ballNumber is text. The mismatch appears only on instantiation,
    // which returns null for the whole tree and logs the property's name.
    ASSERT_NE(bad, nullptr) << error;
    Engine::Debug::Capture log;
    EXPECT_EQ(dynamic_cast<Engine::TemplateAsset&>(*bad).Instantiate(), nullptr);
    EXPECT_TRUE(log.Contains("Ball.ballNumber"));
    // Template types sit in a static registry, so they are taken out by name to leave nothing
    // registered for later tests.
    for (const char* type : {"RectTransform", "Text", "Button", "SphereCollider", "Rigidbody", "Ball"})
        Engine::Templates::Unregister(type);
}

TEST_F(BallView, CueBallDropEndsParked) {
    Ball* v = DropIntoPocket0(0);
    EXPECT_TRUE(v->inPocket());
    EXPECT_FALSE(v->rigidbody->isKinematic);
    EXPECT_TRUE(v->ballCollider->enabled());
    EXPECT_EQ(v->rigidbody->angularVelocity, (float3{90.0f, 0.0f, 0.0f}));
    RunUntilDropEnds(v);
    // Parking means kinematic body, collider off, no velocity and IsInHoleing cleared, with the
    // ball resting at pocketBottomY.
    EXPECT_TRUE(v->rigidbody->isKinematic);
    EXPECT_FALSE(v->ballCollider->enabled());
    EXPECT_FALSE(live(0).IsInHoleing);
    EXPECT_EQ(live(0).v, (float3{}));
    EXPECT_NEAR(v->rigidbody->position().y, v->pocketBottomY, 1e-4f);
    // Script calls wait in the main-thread queue. The zero-length frame runs them without
    // advancing the physics.
    Drain();
    EXPECT_EQ(Calls(), "gfx0;"); // parked: no slide rail
}

TEST_F(BallView, ObjectBallDropIsHandedToTheSlideRail) {
    Ball* v = DropIntoPocket0(3);
    RunUntilDropEnds(v);
    EXPECT_FALSE(v->rigidbody->isKinematic); // the slide rail takes it from here
    // Unlike the parked cue ball, an object ball is still flagged as dropping and its body stays
    // dynamic, because the rail script continues the movement.
    EXPECT_TRUE(live(3).IsInHoleing);
    Drain();
    EXPECT_EQ(Calls(), "gfx3;rail3;");
}

TEST_F(BallView, LockedPocketAndReturningBlackAreParked) {
    // Two separate reasons for parking are set up before the drops: ball 5 is listed in the locked
    // pocket, and the black is due back on the table.
    match().sim->gameLogic->ballInLockPocket = {5};
    match().sim->gameState().ResetBlackBall = true;
    Ball* five = DropIntoPocket0(5);
    Ball* black = DropIntoPocket0(8);
    RunUntilDropEnds(five);
    // Both balls fall in the same frames, so the black may already have finished here; the loop
    // then runs no frame.
    RunUntilDropEnds(black);
    EXPECT_TRUE(five->rigidbody->isKinematic);
    EXPECT_TRUE(black->rigidbody->isKinematic);
    Drain();
    EXPECT_EQ(Calls(), "gfx5;gfx8;"); // no slide rail
}

TEST_F(BallView, EarlyDropAsksForOneManualPhysicsStep) {
    // The counter is cumulative and SetUp has already run a frame, so the test compares the
    // difference.
    const auto steps = Engine::PhysicsWorld::stepCount();
    // A frame time of 0.001 instead of the helper's default 0.01 makes the view switch automatic
    // simulation off and ask for one manual step. After that step both flags must be back to
    // normal.
    DropIntoPocket0(4, 0.001f);
    EXPECT_TRUE(PhysicsManager::currentFrameIsManualSimulate);
    EXPECT_FALSE(Engine::PhysicsWorld::autoSimulation());
    Engine::Runtime::RunFrame(0.0f); // no automatic step in a zero-length frame
    EXPECT_EQ(Engine::PhysicsWorld::stepCount() - steps, 1);
    EXPECT_FALSE(PhysicsManager::currentFrameIsManualSimulate);
    EXPECT_TRUE(Engine::PhysicsWorld::autoSimulation());
}

TEST_F(BallView, LeavingTheHoleAtTableHeightIsPulledBack) {
    Ball* v = DropIntoPocket0(2);
    // With automatic simulation off, gravity and contacts cannot alter the numbers; what changes
    // in the next frame comes from the view's correction.
    Engine::PhysicsWorld::SetAutoSimulation(false);
    const float R = PhysicsStaticParams::BallRadius;
    const float3 c = v->curPocketPos;
    const float rc = v->curPocketRadius;
    // The centre is put on the rim, beyond the permitted rc - R - 0.001, so the view must pull it
    // in. The outward speed 1.0 comes back reversed and halved as -0.5.
    v->rigidbody->SetPosition({c.x + rc, 0.0f, c.z});
    v->rigidbody->velocity = {1.0f, 0.0f, 0.0f};
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_NEAR(v->rigidbody->position().x, c.x + (rc - R - 0.001f), 1e-6f);
    EXPECT_NEAR(v->rigidbody->velocity.x, -0.5f, 1e-6f);
    EXPECT_EQ(v->transform().position(), v->rigidbody->position());
}

TEST_F(BallView, ThroughTheTableSurfaceBouncesBackAndNeverUp) {
    // The plane from SetUp is the pocket floor on layer 9. This one lies at height 0 on the
    // table-surface layer, the layer the crossing check needs.
    Engine::PhysicsWorld::AddStaticPlane(
        Engine::StaticPlane{{}, {0.0f, 1.0f, 0.0f}, LayerHelper::DesktopLayerIndex, {}});
    Ball* v = DropIntoPocket0(2);
    Engine::PhysicsWorld::SetAutoSimulation(false);
    const float R = PhysicsStaticParams::BallRadius;
    // The last position at 0.02 and the current one at -0.02 lie on opposite sides of the plane,
    // so the path between them crosses it.
    v->lastInPocketPos = {1.0f, 0.02f, 0.0f};
    v->rigidbody->SetPosition({1.0f, -0.02f, 0.0f});
    v->rigidbody->velocity = {1.0f, -1.0f, 0.0f};
    Engine::Runtime::RunFrame(0.02f);
    // The ball is set back one radius above the surface plus a tiny gap. The velocity (1, -1)
    // mirrors to (1, 1), is scaled by 0.3 to (0.3, 0.3), and then loses its upward part.
    EXPECT_NEAR(v->rigidbody->position().y, R + 0.00001f, 1e-6f);
    EXPECT_NEAR(v->rigidbody->velocity.x, 0.3f, 1e-6f);
    EXPECT_EQ(v->rigidbody->velocity.y, 0.0f); // the bounce's upward part is dropped
}

TEST_F(BallView, StatesShadowAndTrail) {
    live(6).ballIsOut = true;
    live(6).PhysicsPosition = {0.5f, 0.0f, 0.5f};
    view(6)->OnState(BallState::EndMove);
    EXPECT_NE(view(6)->transform().localPosition(), live(6).PhysicsPosition); // out of play: ignored
    // Move is applied even to a ball that is out of play, whereas EndMove above was ignored.
    view(6)->OnState(BallState::Move);
    EXPECT_EQ(view(6)->transform().localPosition(), live(6).PhysicsPosition);

    view(7)->lightCenterPos = {0.0f, 1.0f, 0.0f};
    view(7)->transform().SetPosition({0.1f, 0.0f, 0.0f});
    const float R = PhysicsStaticParams::BallRadius;
    const float3 s = view(7)->CalculateBallShadowPosition();
    // Similar triangles: the light is 1.0 above the ball centre and the table lies R below it, so
    // the sideways offset 0.1 grows by 0.1 * R. The shadow then sits 0.003 above the surface.
    EXPECT_FLOAT_EQ(s.x, 0.1f + 0.1f * R);
    EXPECT_FLOAT_EQ(s.y, -R + 0.003f);

    auto* trail = Engine::GameObject::Create("Trail", &view(7)->transform())->AddComponent<Engine::TrailRenderer>();
    view(7)->trailRenderer = trail;
    // The tint is written during a running playback for a ball that is awake, so both move flags
    // are set here and the sleep flag is cleared below. The result is white with playback's alpha
    // of 0.4.
    playback->inMove = playback->luaInMove = true;
    playback->trailAlpha = 0.4f;
    live(7).IsSleepLastFrameEnd = false;
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_EQ(trail->material().GetColor("_TintColor"), (Engine::float4{1.0f, 1.0f, 1.0f, 0.4f}));
}

TEST_F(BallView, DestroyingAViewDestroysItsEffects) {
    GfxManager::ResetInstance();
    // The empty builder is enough: the effect needs an object under this path so that playing
    // "trail" yields an id.
    Engine::Prefabs::Register("Assets/External/Prefabs/Prefab_effect/trail", [](Engine::GameObject&) {});
    const int trail = GfxManager::Instance().Play3DGfxByName("trail", {}, {}, {}, false, 0.0f);
    view(9)->trailGfxId = trail;
    view(9)->hintGfxId = 12345; // unknown: ignored
    Engine::Object::DestroyImmediate(view(9)->gameObject());
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_EQ(GfxManager::Instance().GetGfxById(trail), nullptr);
    // Finding the id in the map does not mean the effect is alive; GetGfxById has to be asked.
    EXPECT_EQ(GfxManager::Instance().map.count(trail), 1u); // the entry stays
    GfxManager::ResetInstance();
}

} // namespace
} // namespace PlaybackTest

namespace {

// The cube is centred at x = 1 with scale 2, so it spans 0 to 2. Local positions are offsets in
// world units, not divided by the scale: 1.5 becomes 0.5, not 0.25.
TEST(Geometry, LocalFrameAndCubeClamp) {
    using BallVoru::Mechanics::Geometry;
    Engine::Runtime::Reset();
    Engine::GameObject* cube = Engine::GameObject::Create("Cube");
    cube->transform().SetPosition({1.0f, 0.0f, 0.0f});
    cube->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    const Engine::Transform& t = cube->transform();
    EXPECT_EQ(Geometry::GetLocalPosition({1.5f, 0.0f, 0.0f}, t), (Engine::float3{0.5f, 0.0f, 0.0f}));
    // The sphere's edge reaches 1.5 + 0.5 = 2.0, exactly the face, and still counts as inside; at
    // 1.6 it reaches 2.1 and does not.
    EXPECT_TRUE(Geometry::SphereInCube({1.5f, 0.0f, 0.0f}, 0.5f, t));
    EXPECT_FALSE(Geometry::SphereInCube({1.6f, 0.0f, 0.0f}, 0.5f, t));
    // The square test ignores height, so y = 5 passes.
    EXPECT_TRUE(Geometry::CircleInSquare({1.5f, 5.0f, 0.0f}, 0.5f, t));
    // Clamping leaves room for the radius: 3.0 becomes 2.0 - 0.5 = 1.5.
    EXPECT_EQ(Geometry::ClampPositionInCube({3.0f, 0.0f, 0.0f}, 0.5f, t), (Engine::float3{1.5f, 0.0f, 0.0f}));
    EXPECT_EQ(Geometry::getPerpendicularToVector({1.0f, 0.0f, 0.0f}, {2.0f, 3.0f, 0.0f}),
              (Engine::float3{0.0f, 3.0f, 0.0f}));
    // A zero vector has no direction to remove, so the second argument comes back unchanged.
    EXPECT_EQ(Geometry::getPerpendicularToVector({}, {2.0f, 3.0f, 0.0f}), (Engine::float3{2.0f, 3.0f, 0.0f}));
    Engine::Runtime::Reset();
}

} // namespace
