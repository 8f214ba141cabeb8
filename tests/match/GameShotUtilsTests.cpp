// The shot helpers on a whole match scene: tapping a suggestion, the guide line's
// simulation of an aim, cue-ball placement and the scripts' forwards.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "ai/AIBase.h"
#include "ai/MaxAISolve.h"
#include "match/BaseVoruGameManager.h"
#include "match/GameManager.h"
#include "match/PublicFunction.h"
#include "match/TrajectoryManager.h"
#include "match/guideline/Trajectory.h"
#include "match/guideline/TrajectoryObjVoru.h"
#include "match/shot/GameShotUtils.h"
#include "physics/MathHelper.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Runtime.h"
#include "platform/math/Angles.h"
#include "playback/LayerHelper.h"
#include "playback/PhysicsManager.h"
#include "rules/BaseGameLogic.h"
#include "scenes/BreakScene.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"
#include "simulation/PhysicsPredictionTrajectory.h"

using namespace Voru::App;
using Engine::float2;
using Engine::float3;
using Engine::float4;
using Voru::Core::AI::MaxAISolve;
using Voru::Core::Physics::AreaEnum;
using Voru::Core::Physics::BallListener;
using Voru::Core::Physics::MathHelper;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

// Runs the static shot helpers against a whole match scene, with the suggestions replaced by a
// list that the test owns.
class ShotUtils : public ::testing::Test {
protected:
    ShotUtils() : scene(Settings()) {
        // Hands out a pointer to results, so a test changes the suggestions by assigning to that
        // member. The lambda holds this, which is why the destructor has to clear the hook.
        GameShotUtils::AutoAimResults = [this] { return &results; };
    }
    ~ShotUtils() override {
        // The hooks are static and outlive the fixture. They are cleared in the destructor's body,
        // which runs before scene and results are destroyed.
        GameShotUtils::AutoAimResults = nullptr;
        GameShotUtils::lFuncOnSelectBallPosition = nullptr;
        GameShotUtils::lFuncOnSyncCueBallBeforeShot = nullptr;
        GameShotUtils::lFuncOnCueControl = nullptr;
        GameShotUtils::lFuncOnForceCueControl = nullptr;
        GameShotUtils::lFuncOnWaitAndStartShot = nullptr;
    }
    // Static because it runs in the initialiser list, before the fixture's members exist. The
    // fixed rackSeed keeps the ball layout, and so the balls' neighbours, the same in each run.
    static SceneSettings Settings() {
        SceneSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        s.rackSeed = 3;
        return s;
    }
    std::vector<BallListener*>& OnTable() { return scene.Playback().NotInHoleBallsList; }
    BallListener& Ball(int id) { return *scene.Playback().ballsListener[static_cast<size_t>(id)]; }
    // The pivot encodes the ball and its score, so a test can tell which entry came back: ball 7
    // with score 3 gives (7, 0, 3).
    MaxAISolve Solution(int ballId, float score) {
        MaxAISolve s;
        s.targetBall = &Ball(ballId);
        s.score = score;
        s.cuePivot = float3{static_cast<float>(ballId), 0, score};
        return s;
    }
    // The height of 5 has to be ignored: a tap is matched by x and z.
    static float3 Tap(const BallListener& b, float dx) { return {b.PhysicsPosition.x + dx, 5.0f, b.PhysicsPosition.z}; }

    BreakScene scene;
    std::vector<MaxAISolve> results;
};

TEST_F(ShotUtils, ATapPicksTheBestSuggestionForTheNearestBall) {
    const BallListener& five = Ball(5);
    // The tap is nearest to ball 5, so the higher scores of balls 3 and 7 do not count. Among ball
    // 5's entries 30 beats 10, and the first of the two 30s has index 2.
    results = {Solution(3, 50), Solution(5, 10), Solution(5, 30), Solution(5, 30), Solution(7, 90)};
    Engine::Debug::Capture log;
    EXPECT_EQ(GameShotUtils::IsClickBall(true, Tap(five, 0.001f)), 2) << "of equal scores the first";
    EXPECT_TRUE(log.Contains("Solution: \nballID = 3, score = 50"));
    EXPECT_EQ(GameShotUtils::mouseWordPositionXZ, (float2{five.PhysicsPosition.x + 0.001f, five.PhysicsPosition.z}));
    EXPECT_EQ(GameShotUtils::IsClickBall(false, Tap(five, 0.0f)), -1);

    struct Case {
        // The tap's distance from ball 5. Despite its name it is added to z below.
        float dx;
        std::vector<MaxAISolve> results;
        int expected;
    };
    // The distance from a ball within which a tap counts as on it. The last case taps at one and a
    // half times this.
    const float reach = P::BallRadius * P::ClickBallRadiusRatio;
    // In the third case ball 5's score of -0.5 is above the limit of -1, so index 1 is picked
    // although ball 3 scores 50.
    const Case cases[] = {
        {0.0f, {}, -1},                                    // no suggestions
        {0.0f, {Solution(5, -1.0f), Solution(5, -5)}, -1}, // -1 or less is never picked
        {0.0f, {Solution(3, 50), Solution(5, -0.5f)}, 1},
        {reach * 1.5f, {Solution(5, 40)}, -1}, // far from every ball (the rack's neighbours too)
    };
    for (const auto& c : cases) {
        results = c.results;
        // A tap beside the rack's corner ball, off the rack's side.
        EXPECT_EQ(GameShotUtils::IsClickBall(true, {five.PhysicsPosition.x, 0, five.PhysicsPosition.z + c.dx}),
                  c.expected)
            << c.dx;
    }
}

TEST_F(ShotUtils, SuggestionCountPivotAndBest) {
    // The search starts from a best score of -10000 and needs a strictly greater one, so an entry
    // of exactly -10000 is passed over. The same strict test keeps the first of two equal scores,
    // index 2 further down.
    results = {Solution(3, -20000), Solution(4, -10000)};
    EXPECT_EQ(GameShotUtils::AutoAimResultCount(), 2);
    EXPECT_EQ(GameShotUtils::GetMaxScoreAutoAimIndex(), -1) << "nothing above -10000";
    results.push_back(Solution(6, 3));
    results.push_back(Solution(7, 3));
    EXPECT_EQ(GameShotUtils::GetMaxScoreAutoAimIndex(), 2);
    EXPECT_EQ(GameShotUtils::GetAutoAimResultPivotToIndex(3), (float3{7, 0, 3}));
    EXPECT_THROW(GameShotUtils::GetAutoAimResultPivotToIndex(4), std::out_of_range);
    EXPECT_THROW(GameShotUtils::GetAutoAimResultPivotToIndex(-1), std::out_of_range);
    // Without the hook the helpers turn to the match's own auto-aim player, which does not exist
    // yet at this point.
    GameShotUtils::AutoAimResults = nullptr;
    EXPECT_EQ(GameShotUtils::AutoAimResultCount(), 0) << "no auto-aim player in this match";
    EXPECT_EQ(GameShotUtils::GetMaxScoreAutoAimIndex(), -1);

    // Unhooked, the suggestions are the match's auto-aim player's.
    BaseVoruGameManager& game = scene.Game();
    game.AutoAimAI = std::make_unique<Voru::Core::AI::AIBase>(
        game.TableDataController_.get(), nullptr, game.PhysicsPredictionAi(), game.PhysicsPredictionManager(),
        game.GameLogic.get(), float3{}, nullptr);
    // The player gets its own copy of the four entries. The hook is still null, so the counts
    // below can come only from the player.
    game.AutoAimAI->maxAISolves = std::make_unique<std::vector<MaxAISolve>>(results);
    EXPECT_EQ(GameShotUtils::AutoAimResultCount(), 4);
    EXPECT_EQ(GameShotUtils::GetMaxScoreAutoAimIndex(), 2);
}

TEST_F(ShotUtils, TheAimIsSimulatedAndDrawnAndHidden) {
    TrajectoryManager& drawer = *scene.Root().trajectoryManager;
    drawer.Init(16);
    const BallListener& cue = Ball(0);
    // The rack's nearest ball to the cue ball: the apex.
    int apex = -1;
    // Starts above any distance on the table, so the first ball looked at replaces it and apex
    // gets a valid id.
    float nearest = 1e9f;
    for (int id = 1; id < 16; ++id) {
        const float d = Engine::length(Ball(id).PhysicsPosition - cue.PhysicsPosition);
        if (d < nearest) {
            nearest = d;
            apex = id;
        }
    }
    // The offset from the cue ball to the apex gives the aim. A ball straight along +z yields 0
    // degrees, one along +x yields 90.
    const float3 d = Ball(apex).PhysicsPosition - cue.PhysicsPosition;
    // The physics reads the aim as (z, x): the pivot angle turns from +z towards +x.
    const float rotY = std::atan2(d.x, d.z) * Engine::Rad2Deg;
    GameShotUtils::TryCalculateShot(rotY, 0.0f, float2{0, 0}, true);
    // The simulation and the late drawing happen during frames, so nothing can be checked right
    // after the call.
    for (int f = 0; f < 5; ++f) {
        Engine::Runtime::RunFrame(1.0f / 60.0f);
    }
    EXPECT_TRUE(drawer.firstHitBall);
    EXPECT_EQ(drawer.firstHitBallID, apex);
    EXPECT_FALSE(drawer.findException) << "the open table allows any object ball";
    ASSERT_FALSE(drawer.ballCheckerPositions.empty());
    ASSERT_FALSE(drawer.trajectoryPositions[0].empty());
    EXPECT_NEAR(Engine::length(drawer.trajectoryPositions[0][0].back() - drawer.ballCheckerPositions[0]), 0.0f, 1e-5f)
        << "the cue ball's first piece ends at the first ghost";
    EXPECT_FALSE(drawer.trajectoryPositions[apex].empty()) << "the hit ball's path";
    EXPECT_FALSE(drawer.ballCheckersShown.empty()) << "drawn late in the frame";
    // A reference to the ball's list of pieces, so the loop at the end covers the list as hiding
    // has left it.
    auto& pieces = *drawer.trajectoryVoru->GetSpawnDic(0);
    EXPECT_GT(pieces.front()->positionCount(), 0);

    // With false as the last argument the call hides the line. Ghosts and pieces are already
    // cleared when it returns, without a frame.
    GameShotUtils::TryCalculateShot(rotY, 0.0f, float2{0, 0}, false);
    EXPECT_TRUE(drawer.ballCheckersShown.empty());
    for (auto* piece : pieces) {
        EXPECT_EQ(piece->positionCount(), 0);
    }
}

TEST_F(ShotUtils, PlacementInTheAreaOfTheTableState) {
    auto& logic = *scene.Game().GameLogic;
    // Well off the table, so the result has to be clamped. Its height of 1 is dropped, which is
    // why the expected value is computed from y = 0.
    const float3 far{5.0f, 1.0f, 5.0f};
    const auto* tableData = scene.Game().TableDataController_.get();
    for (bool opened : {true, false}) {
        logic.GameState.tableIsOpened = opened;
        // The table state chooses the area. While the table is open the cue ball is limited to the
        // first-move area, afterwards to the wider permitted one.
        const AreaEnum area = opened ? AreaEnum::FirstMoveArea : AreaEnum::PermittedArea;
        const float3 expected = MathHelper::ClampCircleInSpace(*tableData, {far.x, 0, far.z}, area, OnTable());
        EXPECT_EQ(GameShotUtils::MovingCueBall(far), expected) << opened;
    }

    // On top of a ball: refused, the cue ball stays; a free spot: its world position at y 0.
    EXPECT_EQ(GameShotUtils::CanPutBall(Ball(5).PhysicsPosition), Ball(0).PhysicsPosition);
    // One thousandth away from the cue ball's present place. It overlaps the cue ball itself,
    // which therefore must not block its own move.
    const float3 free = Ball(0).PhysicsPosition + float3{0.0f, 0.0f, 0.001f};
    float3 world = PublicFunction::GetBallWorldPosByPhysicsPos(free);
    world.y = 0.0f;
    EXPECT_EQ(GameShotUtils::CanPutBall(free), world);

    // The loop above left tableIsOpened at false, so the permitted area is the one to check.
    const float3 spot = GameShotUtils::ReactivateBallInCube();
    EXPECT_TRUE(MathHelper::CircleInSpace(*tableData, spot, AreaEnum::PermittedArea));
}

TEST_F(ShotUtils, ForwardsScaleAndDropTheTipOffset) {
    // Two hooks append to this list, so its order also shows the order in which they were called.
    std::vector<float3> points;
    std::vector<float> cue;
    float4 rotation;
    int starts = 0;
    GameShotUtils::lFuncOnSelectBallPosition = [&](float3 p) { points.push_back(p); };
    GameShotUtils::lFuncOnSyncCueBallBeforeShot = [&](float3 p, float4 q) {
        points.push_back(p);
        rotation = q;
    };
    GameShotUtils::lFuncOnCueControl = [&](float a, float b, float c) { cue = {a, b, c}; };
    // Assigning null destroys this lambda while it is running, so nothing captured may be touched
    // after that line. The second WaitAndStartShot then finds no hook, and starts stays at 1.
    GameShotUtils::lFuncOnWaitAndStartShot = [&] {
        ++starts;
        GameShotUtils::lFuncOnWaitAndStartShot = nullptr; // replacing itself inside the call is safe
    };
    GameShotUtils::SelectBallPosition({0.1f, 0.0f, -0.2f});
    GameShotUtils::SyncCueBallBeforeShot({0.5f, 0, 0}, {0, 0, 0, 1});
    // The tip offset (0.3, 0.4) has no counterpart in the hook, which gets just the two angles and
    // the power.
    GameShotUtils::CueControl(30.0f, 5.0f, float2{0.3f, 0.4f}, 0.7f);
    GameShotUtils::WaitAndStartShot();
    GameShotUtils::WaitAndStartShot();
    GameShotUtils::MoveBallPosition({1, 1, 1}); // unset: nothing
    GameShotUtils::ForceCueControl(1, 2, {}, 3);
    ASSERT_EQ(points.size(), 2u);
    // Positions are scaled by 1e5 on their way to the scripts, 0.1 becoming 10000. The expected
    // value repeats the float product so that the rounding is the same and the comparison can be
    // exact. The rotation is scaled too, its w of 1 becoming 100000.
    EXPECT_EQ(points[0], (float3{0.1f * 1e5f, 0, -0.2f * 1e5f}));
    EXPECT_EQ(points[1], (float3{0.5f * 1e5f, 0, 0}));
    EXPECT_EQ(rotation, (float4{0, 0, 0, 1e5f}));
    EXPECT_EQ(cue, (std::vector<float>{30.0f, 5.0f, 0.7f}));
    EXPECT_EQ(starts, 1);

    EXPECT_EQ(GameShotUtils::GetBallPosition(), Ball(0).PhysicsPosition * 1e5f);
}

TEST_F(ShotUtils, TableGlowAndBloomSwitchOnAndOffOnTheGameClock) {
    auto* glow = Engine::GameObject::Create("Glow")->AddComponent<Engine::Animation>();
    glow->AddClip("pocket", 1.0f);
    auto* glowOff = Engine::GameObject::Create("GlowOff")->AddComponent<Engine::Animation>();
    auto* volume = Engine::GameObject::Create("Volume");
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    // Starts inactive, so that seeing it active later proves that the call switched it on.
    volume->SetActive(false);
    // Resets the static references and hdr when the test ends, also when it leaves early, so that
    // later tests do not meet this test's objects.
    struct Statics {
        ~Statics() {
            PublicFunction::TableGlow = {};
            PublicFunction::TableGlowOff = {};
            PublicFunction::GlobalVolume = {};
            PublicFunction::CameraData = {};
            Engine::RenderSettings::hdr = false;
        }
    } statics;
    // Advances the game clock in steps of 0.1 s: frames(1.0f) runs ten frames.
    const auto frames = [](float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            Engine::Runtime::RunFrame(0.1f);
        }
    };
    PublicFunction::SetInHoleTableGfx(true, "pocket");
    EXPECT_FALSE(Engine::RenderSettings::hdr) << "the glows and the volume are not set";
    PublicFunction::TableGlow = glow;
    PublicFunction::TableGlowOff = glowOff;
    PublicFunction::GlobalVolume = volume;
    PublicFunction::CameraData = camera;

    PublicFunction::SetInHoleTableGfx(true, "pocket");
    EXPECT_TRUE(Engine::RenderSettings::hdr);
    EXPECT_TRUE(volume->activeSelf());
    EXPECT_TRUE(camera->renderPostProcessing);
    EXPECT_EQ(glow->playing, "pocket");
    frames(1.0f);
    EXPECT_TRUE(volume->activeSelf());
    // Brings the time since the call from 1.0 s to 1.5 s, past the switch-off at 1.3 s, which the
    // check before it had not yet reached.
    frames(0.5f);
    EXPECT_FALSE(volume->activeSelf()) << "off after 1.3 s";
    EXPECT_FALSE(Engine::RenderSettings::hdr);
    EXPECT_FALSE(glowOff->gameObject()->activeSelf());
    EXPECT_FALSE(camera->renderPostProcessing);

    PublicFunction::SetBloomStatus(true, 0.5f);
    EXPECT_TRUE(volume->activeSelf());
    EXPECT_TRUE(glowOff->gameObject()->activeSelf() == false) << "bloom leaves the glows";
    frames(0.7f);
    EXPECT_FALSE(volume->activeSelf());
    // A duration of 0 means no timed switch-off. The two seconds that follow are longer than both
    // timed runs above.
    PublicFunction::SetBloomStatus(true, 0.0f);
    frames(2.0f);
    EXPECT_TRUE(camera->renderPostProcessing) << "no duration: stays on";
    // Switching off takes effect at once: the duration of 3 is passed, but the checks follow
    // without a frame.
    PublicFunction::SetBloomStatus(false, 3.0f);
    EXPECT_FALSE(camera->renderPostProcessing);
    EXPECT_FALSE(Engine::RenderSettings::hdr);
}

TEST(ShotUtilsAlone, WithoutAMatch) {
    // Drops what earlier tests left in the runtime, so the helpers find no match and have to fall
    // back.
    Engine::Runtime::Reset();
    Engine::Debug::Capture log;
    GameShotUtils::TryCalculateShot(0, 0, {}, true);
    EXPECT_TRUE(log.Contains("[Crash] TryCalculateShot"));
    // With no table to clamp to, the position comes back with just its height set to 0.
    EXPECT_EQ(GameShotUtils::MovingCueBall({1, 2, 3}), (float3{1, 0, 3}));
    EXPECT_EQ(GameShotUtils::ReactivateBallInCube(), float3{});
    EXPECT_EQ(GameShotUtils::IsClickBall(true, {}), -1);
    EXPECT_EQ(GameShotUtils::GetBallRotation(), float4{});
    // The result is a mask and not an index: layer 5 gives 32.
    EXPECT_EQ(GameShotUtils::NameToLayer("UI"), 1 << 5);
    EXPECT_EQ(GameShotUtils::NameToLayer("NoSuchLayer"), INT_MIN) << "layer -1 mod 32: 1 << 31";
    EXPECT_EQ(GameShotUtils::NameToLayer("Cloth"), 1 << LayerHelper::ClothLayerIndex) << "the scene's layers";
}

TEST(LayerMasks, ComputedOnFirstReadKeptAndSettable) {
    // The project's layers unnamed and the masks unread, before and after.
    struct Unnamed {
        // Clears on the way in and on the way out, as layer names and cached masks are static.
        // Resetting the helper makes the next read compute its mask from the names set in the
        // test.
        Unnamed() { Clear(); }
        ~Unnamed() { Clear(); }
        static void Clear() {
            for (int i = 8; i < 32; ++i) {
                Engine::LayerMask::SetLayerName(i, "");
            }
            LayerHelper::Reset();
        }
    } unnamed;
    // The project named two layers itself; one scene layer has no free place.
    Engine::LayerMask::SetLayerName(20, "DaskTop");
    // Takes the place the in-space layer would have been named at, so that name ends up nowhere.
    Engine::LayerMask::SetLayerName(LayerHelper::InSpaceLayerIndex, "Glass");
    // The layer the project already named at 20 is used, and the helper's own place for it stays
    // empty.
    EXPECT_EQ(LayerHelper::DesktopLayer(), 1 << 20);
    EXPECT_EQ(LayerHelper::ClothLayer(), 1 << LayerHelper::ClothLayerIndex);
    EXPECT_EQ(LayerHelper::InSpaceLayer(), 0) << "the mask of a missing name is empty";
    EXPECT_EQ(Engine::LayerMask::LayerToName(LayerHelper::DesktopLayerIndex), "") << "not named twice";
    Engine::LayerMask::SetLayerName(20, "Moved");
    EXPECT_EQ(LayerHelper::DesktopLayer(), 1 << 20) << "kept once read";
    LayerHelper::SetClothLayer(7);
    // The setter stores the mask as given. 7 covers three layers and cannot come from a single
    // layer name.
    EXPECT_EQ(LayerHelper::ClothLayer(), 7);
    LayerHelper::SetFirstMoveLayer(-1);
    EXPECT_EQ(LayerHelper::FirstMoveLayer(), 1 << LayerHelper::FirstMoveLayerIndex) << "negative: read anew";
    // This mask has not been read before, so the new name still counts. Missing names give
    // different results per accessor: 0 for the in-space layer, but INT_MIN here.
    Engine::LayerMask::SetLayerName(LayerHelper::PermittedSpaceLayerIndex, "Taken");
    EXPECT_EQ(LayerHelper::PermittedSpaceLayer(), INT_MIN) << "a missing name shifts by 31";
}

} // namespace
