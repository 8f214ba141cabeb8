// The match scene after scripts destroyed parts of it, or after the table was rebuilt:
// the match manager, the scene root and the simulators forget what died and keep
// working on what is left, without reaching freed memory (run under ASan).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/BaseVoruGameManager.h"
#include "match/GameManager.h"
#include "platform/engine/Runtime.h"
#include "platform/lua/LuaEngineBinding.h"
#include "platform/lua/LuaState.h"
#include "playback/Ball.h"
#include "playback/PhysicsManager.h"
#include "playback/lua/PlaybackBinding.h"
#include "rules/BaseGameLogic.h"
#include "rules/lua/RuleBindings.h"
#include "scenes/BreakScene.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"
#include "simulation/PhysicsPredictionTrajectory.h"
#include "simulation/lua/MatchSimulatorsBinding.h"
#include "simulation/lua/PhysicsPredictionBinding.h"

using namespace Voru::App;
using PhysicsPrediction::PhysicsPredictionBase;

namespace {

// Holds one scene with its match and a script state whose globals point at the match's objects.
// The state is declared after the scene, so it is destroyed first and the globals go before the
// objects they name. The scene is built from Settings(), which is static because it runs before
// any member exists.
class SceneLifetime : public ::testing::Test {
protected:
    SceneLifetime() : scene(Settings()) {
        Lua::LuaEngineBinding::Bind(state);
        Voru::Core::Rule::RuleBindings::Register(state);
        PhysicsPrediction::PhysicsPredictionBinding::Bind(state);
        PhysicsPrediction::MatchSimulatorsBinding::Bind(state);
        BallVoru::Mechanics::PlaybackBinding::Bind(state);
        // The globals are set once, from the objects the match has at this moment. Nothing
        // refreshes them, so after a test replaces or destroys an object the script still holds
        // the old one, and reading it has to raise an error.
        state.SetGlobal("sim", Game().PhysicsPredictionManager());
        state.SetGlobal("guide", Game().PhysicsPredictionTrajectory());
        state.SetGlobal("ai", Game().PhysicsPredictionAi());
        state.SetGlobal("pm", &scene.Playback());
    }
    static SceneSettings Settings() {
        SceneSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        return s;
    }
    BaseVoruGameManager& Game() { return scene.Game(); }
    // Asks the match manager on every call instead of keeping pointers, so that after a rebuild it
    // returns the simulators now in use.
    std::vector<PhysicsPredictionBase*> Sims() {
        return {Game().PhysicsPredictionManager(), Game().PhysicsPredictionTrajectory(), Game().PhysicsPredictionAi()};
    }
    // Steps the engine at 60 frames per second of game time: Frames(120) is two seconds.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Engine::Runtime::RunFrame(1.0f / 60.0f);
        }
    }
    // A break on each of the match's simulators.
    void ShotOnEverySimulator() {
        for (PhysicsPredictionBase* sim : Sims()) {
            EXPECT_TRUE(sim->RunShot(3800.0f, 0.0f, 0.0f, 0.0f, {0.0f, 1.0f}, 0.0f, true, 1));
            // A shot that produced movement records more than one frame, so this also catches a
            // run that returned true without simulating.
            EXPECT_GT(sim->frameCount, 1);
        }
    }

    BreakScene scene;
    Lua::LuaState state;
};

TEST_F(SceneLifetime, AScriptDestroyingTheTableObjectsLeavesAMatchWithoutPlaybackViewsOrDrawer) {
    // The scene root's children: the playback component, the ball views and the guide-line drawer.
    state.DoString(R"(
        for _, path in ipairs({"GameManager/PhysicsManager", "GameManager/Balls", "GameManager/TrajectoryManager"}) do
            Engine.Object.Destroy(Engine.GameObject.Find(path))
        end
    )");
    // The destruction is checked only after frames have run, so the engine has had time to carry
    // it out and the owners to drop their pointers.
    Frames(2);
    EXPECT_EQ(Game().GetPlayback(), nullptr);
    EXPECT_EQ(Game().GetPhysicsManager(), nullptr);
    EXPECT_EQ(scene.Root().physicsManager, nullptr);
    // A destroyed view leaves a null entry in the list; the loop expects each entry that is there
    // to be null.
    for (BallVoru::Mechanics::Ball* view : Game().GetBallViews()) {
        EXPECT_EQ(view, nullptr);
    }
    for (BallVoru::Mechanics::Ball* view : scene.Root().GetSceneBalls()) {
        EXPECT_EQ(view, nullptr);
    }
    // The stale playback global must raise an error that says the object was destroyed. The three
    // Init calls then show that the simulators can be set up again with no playback to report to.
    state.DoString(R"(
        local ok, err = pcall(function() return pm.inMove end)
        assert(not ok and err:find("object was destroyed"), err)
        sim:Init() guide:Init() ai:Init()
    )");
    Game().InitBalls();
    ShotOnEverySimulator();
    Frames(2);
}

// Here only the playback component goes and the ball views live on. Each view has to drop its
// listener, because the ball it observed belonged to the playback.
TEST_F(SceneLifetime, APlaybackDestroyedByAScriptIsForgottenByTheMatchAndTheBallViews) {
    state.DoString("Engine.Object.Destroy(pm)");
    Frames(2);
    EXPECT_EQ(Game().GetPlayback(), nullptr);
    EXPECT_EQ(Game().GetPhysicsManager(), nullptr);
    for (BallVoru::Mechanics::Ball* view : scene.Views()) {
        EXPECT_EQ(view->listener, nullptr) << "view " << view->id;
    }
    state.DoString("sim:Init()");
    ShotOnEverySimulator();
    // A state change reaches the view while its listener is null, so the handler has to do without
    // the ball's data.
    for (BallVoru::Mechanics::Ball* view : scene.Views()) {
        view->OnState(BallVoru::Mechanics::BallState::Move); // reads no live ball
    }
    Frames(2);
}

// Removes a single view and then plays a whole shot, so that playback has to pass over the missing
// ball in each frame.
TEST_F(SceneLifetime, AScriptDestroyingOneBallObjectTakesItsViewOutOfPlayback) {
    state.DoString(R"lua(Engine.Object.Destroy(Engine.GameObject.Find("GameManager/Balls/Ball3(Clone)")))lua");
    Frames(2);
    // Entry 3 turns null and entry 4 keeps its view: the list is not compacted, so an index still
    // equals the ball id.
    EXPECT_EQ(Game().GetBallViews()[3], nullptr);
    EXPECT_EQ(scene.Root().GetSceneBalls()[3], nullptr);
    EXPECT_NE(Game().GetBallViews()[4], nullptr);

    auto& playback = scene.Playback();
    bool ended = false;
    playback.OnStartShot.Subscribe([&] {
        playback.StartPhyBallAnimation();
        playback.luaInMove = true;
    });
    playback.OnEndShot.Subscribe([&] { ended = true; });
    playback.StartPhyShotFromLua(3800.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 3);
    // The cap of 2000 frames is about 33 seconds of game time. A shot that never ends fails the
    // check below instead of hanging the test.
    for (int f = 0; f < 2000 && !ended; ++f) {
        Frames(1);
    }
    EXPECT_TRUE(ended);
    Game().InitBalls();
}

// Compares addresses, not contents: equal data() pointers mean that a simulator and its rule
// object look at the table's own listener arrays. A copy with equal values would fail here, since
// it would miss later changes to the table.
TEST_F(SceneLifetime, ATableRebuiltInPlaceIsWhatTheSimulatorsAndTheirRuleCopiesObserve) {
    const Voru::Core::Physics::TableDataController* before = Game().GetTableDataController();
    Game().LoadTableConfig();
    const Voru::Core::Physics::TableDataController& table = *Game().GetTableDataController();
    EXPECT_EQ(&table, before) << "observers of the table object stay linked";
    // The shots run before the comparison, so that any linking done at the start of a run has
    // taken place.
    ShotOnEverySimulator();
    for (PhysicsPredictionBase* sim : Sims()) {
        EXPECT_EQ(sim->pocketListeners.data(), table.PocketListeners.data());
        EXPECT_EQ(sim->gameLogic->PocketListeners.data(), table.PocketListeners.data());
        EXPECT_EQ(sim->gameLogic->CornerListeners.data(), table.CornerListeners.data());
    }
    EXPECT_EQ(Game().GameLogic->PocketListeners.data(), table.PocketListeners.data());
}

// The match's shot played back to its end, the way the scripts release it.
void PlayShot(BallVoru::Mechanics::PhysicsManager& playback) {
    bool ended = false;
    // Both handlers capture locals by reference, so their tokens are kept and they are
    // unsubscribed before returning. Left in place, the next shot would write to a variable that
    // no longer exists.
    const auto start = playback.OnStartShot.Subscribe([&] {
        playback.StartPhyBallAnimation();
        playback.luaInMove = true;
    });
    const auto end = playback.OnEndShot.Subscribe([&] { ended = true; });
    playback.StartPhyShotFromLua(3800.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 3);
    for (int f = 0; f < 2000 && !ended; ++f) {
        Engine::Runtime::RunFrame(1.0f / 60.0f);
    }
    EXPECT_TRUE(ended);
    playback.OnStartShot.Unsubscribe(start);
    playback.OnEndShot.Unsubscribe(end);
}

TEST_F(SceneLifetime, SimulatorsTheMatchReplacedReadAsDestroyedAndTheirRecordIsNoLongerPlayed) {
    auto& playback = scene.Playback();
    playback.StartPhyShotFromLua(3800.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 3);
    playback.StartPhyBallAnimation();
    playback.luaInMove = true;
    Frames(3); // playing the match simulator's record
    // Replaces all three simulators while playback is in the middle of a record owned by one of
    // them. Playback must stop and clear its pointer, which the two checks after the next frames
    // confirm.
    Game().CreatePhysicsPredictions();
    Frames(3);
    EXPECT_FALSE(playback.inMove);
    EXPECT_EQ(playback.prediction, nullptr);
    // The script globals still name the replaced simulators, so each read must fail as destroyed
    // and not quietly reach the new ones.
    state.DoString(R"(
        for _, s in ipairs({sim, guide, ai}) do
            local ok, err = pcall(function() return s.predictComplete end)
            assert(not ok and err:find("object was destroyed"), err)
        end
    )");
    PlayShot(playback); // the new match simulator's shots play
}

TEST_F(SceneLifetime, ARewindArmedBeforeInitAndANewShotPlaysNoFreedStep) {
    auto& playback = scene.Playback();
    PlayShot(playback);
    // Arms a rewind on the finished shot's record; Init and RunShot below then replace that record
    // before a frame has played. The test has no check after the frames: it passes if two seconds
    // of playback run without touching the old steps.
    playback.StartPlaybackPhyBallAnimation(1.0f);
    playback.luaInMove = true;
    state.DoString("sim:Init()");
    EXPECT_TRUE(Game().PhysicsPredictionManager()->RunShot(3800.0f, 0.0f, 0.0f, 0.0f, {0.0f, 1.0f}, 0.0f, true, 1));
    Frames(120);
}

TEST_F(SceneLifetime, AScriptDestroyingTheSceneRootDuringAShotEndsTheMatchAndItsTable) {
    auto& playback = scene.Playback();
    playback.StartPhyShotFromLua(3800.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 3);
    playback.StartPhyBallAnimation();
    playback.luaInMove = true;
    Frames(3);
    // Destroys the root while its shot is being played, so the manager, simulators and playback
    // all go during movement.
    state.DoString(R"(Engine.Object.Destroy(Engine.GameObject.Find("GameManager")))");
    Frames(3);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    // One function serves both objects: the simulator has predictComplete and the playback has
    // inMove. The match on the error text matters, since a missing member would also make pcall
    // fail.
    state.DoString(R"(
        for _, o in ipairs({sim, pm}) do
            local ok, err = pcall(function() return o.predictComplete or o.inMove end)
            assert(not ok and err:find("object was destroyed"), err)
        end
    )");
}

} // namespace
