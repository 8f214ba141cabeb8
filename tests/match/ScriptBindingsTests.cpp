// The script host started with every library's bindings, the way the game starts it,
// and a script reaching a class of each library on a set-up match.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "core/Lua/CustomLuaClient.h"
#include "core/Lua/LuaBinderCustom.h"
#include "core/Lua/LuaResLoaderUtils.h"
#include "core/Lua/LuaStateManager.h"
#include "match/BallDataHelper.h"
#include "match/BaseVoruGameManager.h"
#include "match/GameManager.h"
#include "match/StarChallengeGameManager.h"
#include "match/TrajectoryManager.h"
#include "match/lua/ScriptBindings.h"
#include "match/shot/GameShotUtils.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/Debug.h"
#include "platform/lua/LuaState.h"
#include "playback/PhysicsManager.h"
#include "rules/BaseGameLogic.h"
#include "rules/PlayModeController.h"
#include "scenes/BreakScene.h"
#include "simulation/PhysicsPredictionManager.h"
#include "tests/core/GameManagerTestSupport.h"

using namespace Voru::App;
using Voru::Game::LuaStateManager;

namespace {

// Starts from the manager registry of the base fixture and adds a folder with a minimal script set
// and a real match scene. The host itself is not started here, so a test decides when the bindings
// are registered.
class ScriptHostBindings : public CoreTest::Registry {
protected:
    void SetUp() override {
        CoreTest::Registry::SetUp();
        // The loader is initialised before the script files are written, and both are done before
        // a test adds the host, which reads them when it starts.
        LuaResLoaderUtils::Init(LuaResLoaderUtils::DEFAULT_INIT_LIST);
        const std::filesystem::path scripts = temp.path() / "content" / "Lua";
        std::filesystem::create_directories(scripts);
        // The list names one script, "Main", which sets a global. Finding that global later proves
        // that the host ran the listed file.
        std::ofstream(scripts / "LuaInitFiles.txt") << "Main\n";
        std::ofstream(scripts / "Main.lua") << "loaded = true\n";

        SceneSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        scene = std::make_unique<BreakScene>(s);
    }
    void TearDown() override {
        // The scene goes first, while the host and its managers still exist. The finished action
        // and the binders are static, so they are cleared by hand or the next test would inherit
        // them.
        scene.reset();
        CustomLuaClient::LoadFinishedAction = nullptr;
        LuaBinderCustom::ClearBinders();
        CoreTest::Registry::TearDown();
    }

    // The script host with every library's bindings, started.
    Lua::LuaState& StartHost() {
        // Registration has to come before the host is added, because the host applies the
        // registered binders when it starts. The single frame gives it the update in which it
        // starts.
        Voru::Game::RegisterScriptBindings();
        auto* host = gm->AddManager<LuaStateManager>();
        Frames(1);
        // Throws instead of using ASSERT, which needs a function returning void. The load error in
        // the message tells a broken script or binding from a host that did not run.
        if (!host->HasInit || !host->LuaState) {
            throw std::runtime_error("the script host did not start: " + host->LuaClient()->LoadError());
        }
        return *host->LuaState;
    }

    std::unique_ptr<BreakScene> scene;
};

// Repeats the steps of StartHost with an assertion in place of the exception, then touches at
// least one class of each library from a single script, so that a missing registration shows up as
// a nil value.
TEST_F(ScriptHostBindings, EveryLibraryIsReachableFromTheScripts) {
    Voru::Game::RegisterScriptBindings();
    auto* host = gm->AddManager<LuaStateManager>();
    Frames(1);
    ASSERT_TRUE(host->HasInit) << host->LuaClient()->LoadError();
    Lua::LuaState& state = *host->LuaState;

    BaseVoruGameManager& game = scene->Game();
    auto& sim = *game.PhysicsPredictionManager();
    // These objects are handed over directly, so the script can use them without going through the
    // scene root.
    state.SetGlobal("pm", &scene->Playback());
    state.SetGlobal("sim", &sim);
    state.SetGlobal("rules", game.GameLogic.get());
    state.DoString(R"(
        assert(loaded)
        radius = Voru.Core.Physics.PhysicsStaticParams.BallRadius
        assert(Voru.Core.Physics.Physics.Instance ~= nil)
        assert(Voru.Core.Rule.EightBallGameLogic ~= nil and Voru.Core.Rule.NineBallGameLogic ~= nil)
        assert(rules.TurnId == 0 or rules.TurnId == 1)
        assert(PhysicsPrediction.PhysicsPredictionManager ~= nil and sim.MaxBallCount == 16)
        assert(Voru.Core.AI.AIBase ~= nil and Voru.Core.AI.AIParamHelper.GetParamModelByMatchIndex(0).evaluate == 1)
        assert(Voru.Core.AI.EightBallAI ~= nil and Voru.Core.AI.TutorialEightBallAI ~= nil)
        assert(Trapezoid ~= nil and CameraStaticParams.minCamDist == 1 and CameraController ~= nil)
        assert(SoundManager.New() ~= nil and GfxManager.Instance.count == 0 and AttributeShape ~= nil)
        sim:RemoveBall(5)
        pm:StartPhyShotFromLua(3800, 0, 0, 0, 0, 1, 0, 3)
        pm.luaInMove = true
    )");
    // The radius is a float and script numbers are doubles. Widening a float is exact, so plain
    // equality is right here.
    EXPECT_EQ(state.GetValue("radius").AsNumber().value_or(0.0),
              static_cast<double>(Voru::Core::Physics::PhysicsStaticParams::BallRadius));
    // RemoveBall ran in the script on the same simulator object, so its effect shows in the native
    // list.
    EXPECT_TRUE(std::none_of(sim.NotInHoleBallsList.begin(), sim.NotInHoleBallsList.end(),
                             [](const auto* b) { return b->ID == 5; }));
    EXPECT_GT(sim.frameCount, 1) << "the script's shot ran on the match simulator";
    EXPECT_TRUE(scene->Playback().luaInMove);
}

// The scripts reach the scene root and its manager, set the callbacks and get ball ids;
// a rack that does not fit is a script error naming the entry, and changes nothing.
TEST_F(ScriptHostBindings, ScriptsDriveTheMatchManagerThroughTheSceneRoot) {
    Lua::LuaState& state = StartHost();
    // Script lists count from 1, so root.balls[1] is ball 0. The last two calls are meant to fail:
    // BallOrder names a ball 99 that does not exist, and _positions may not be resized to nothing.
    state.DoString(R"(
        local root = GameManager.Instance
        game = root.game
        assert(#root.balls == 16 and root.balls[1] ~= nil)
        assert(game.PhysicsManager == root.physicsManager and game.GameLogic.TurnId ~= nil)
        hits = {}
        game.lFuncOnPhyBallHitBall = function(a, b) hits[#hits + 1] = a * 100 + b end
        assert(game.lFuncOnPhyBallHitBall ~= nil)
        BaseVoruGameManager.InitStartBallParamsStaticArray(2)
        BaseVoruGameManager.BallOrder = {1, 99}
        ok, err = pcall(function() game:SetStartBallTriangleDataFromNetwork() end)
        okSize = pcall(function() game._positions = {} end)
    )");
    auto& pm = scene->Playback();
    // Raises the playback event natively, for balls 3 and 4. It has to travel through the match
    // manager to the script callback, which stores 3 * 100 + 4 = 304.
    pm.OnBallHitBall.Invoke(*pm.ballsListener[3], *pm.ballsListener[4], true);
    // Folds both refusals into one number: the result is 1 only if both pcalls failed, otherwise
    // 0.
    state.DoString("firstHit = hits[1]; refused = not ok and not okSize and 1 or 0");
    EXPECT_EQ(state.GetValue("firstHit").AsInteger().value_or(0), 304);
    EXPECT_EQ(state.GetValue("refused").AsInteger().value_or(0), 1);
    // The message counts entries from 0, so the bad 99, second in the script's list, is
    // BallOrder[1].
    EXPECT_NE(state.GetValue("err").AsText().value_or("").find("BallOrder[1]"), std::string::npos);
    EXPECT_EQ(scene->Game()._positions.size(), 16u);
    // Both arrays are static and would carry this test's rack into later ones.
    BaseVoruGameManager::BallOrder.clear();
    BaseVoruGameManager::BallEulerRot.clear();

    // The scene's roots and templates are the root's fields to scripts as well.
    state.DoString(R"(
        local root = GameManager.Instance
        assert(#root.ballObjects == 16 and root.ballObjects[1].gameObject ~= root.balls[1].gameObject)
        assert(root.shadowRoot.gameObject.name == "Shadows" and root.highlightRoot.gameObject.name == "Highlights")
        root.ballsRoot = root.shadowRoot
        root.applicationIsPaused = true
        root.applicationPauseSeconds = 30
    )");
    // Assigning one root to another from the script must store the same object, not a copy, hence
    // the comparison of pointers.
    EXPECT_EQ(scene->Root().ballsRoot.Get(), scene->Root().shadowRoot.Get());
    EXPECT_TRUE(scene->Root().applicationIsPaused);
    EXPECT_EQ(scene->Root().applicationPauseSeconds, 30);

    // A manager gone while the script keeps it raises an error instead of reaching freed memory.
    scene->Root().game.reset();
    // The script global keeps its reference after the manager is freed; using it has to surface as
    // an exception from DoString.
    EXPECT_THROW(state.DoString("local x = game.GameLogic"), std::exception);
}

// The star challenge and barrier counts come from the scripts; what is not a whole
// number in range is refused (logged) and the default holds.
TEST_F(ScriptHostBindings, BallCountsFromTheScriptsAreChecked) {
    Lua::LuaState& state = StartHost();
    using Voru::Core::Rule::PlayModeController;
    using Voru::Core::Rule::RuleType;
    PlayModeController::ruleType = RuleType::StarChallenge;
    // With no GameLogicManager table in the scripts the defaults hold: 11 balls and no barriers.
    EXPECT_EQ(BallDataHelper::GetCommonBallCount(), 11) << "no script function";
    EXPECT_EQ(BallDataHelper::GetBarrierBallCount(), 0) << "no script function";
    struct Case {
        const char* common;
        const char* barrier;
        int wantCommon;
        int wantBarrier;
    };
    // Each row gives the script's two answers and the counts expected from them. The two are
    // judged separately: in the second row 12 is accepted while a barrier count of 5 falls back to
    // 0. Refused are fractions, values out of range (0 and 17 for the balls, -1 and 5 for the
    // barriers), text even if it reads as a number, nil, tables and NaN from 0/0. The last row
    // shows that 16 is still allowed.
    for (const Case& c :
         {Case{"12", "4", 12, 4}, Case{"12", "5", 12, 0}, Case{"12.5", "0", 11, 0}, Case{"0", "-1", 11, 0},
          Case{"17", "1.5", 11, 0}, Case{"'12'", "nil", 11, 0}, Case{"0/0", "{}", 11, 0}, Case{"16", "0", 16, 0}}) {
        state.DoString(std::string("GameLogicManager = { ResetBallNumber = function() return ") + c.common +
                       " end, SetBarrierBallNumber = function() return " + c.barrier + " end }");
        EXPECT_EQ(BallDataHelper::GetCommonBallCount(), c.wantCommon) << c.common;
        EXPECT_EQ(BallDataHelper::GetBarrierBallCount(), c.wantBarrier) << c.common << " " << c.barrier;
    }
    // The script table from the last row is still set, so a result of 16 could come from either
    // source. What shows the rule type at work is the failing function below, which falls back to
    // 11 only in the star challenge.
    PlayModeController::ruleType = RuleType::EightBall;
    EXPECT_EQ(BallDataHelper::GetCommonBallCount(), 16) << "only the star challenge asks";
    state.DoString("GameLogicManager.ResetBallNumber = function() error('broken') end");
    PlayModeController::ruleType = RuleType::StarChallenge;
    EXPECT_EQ(BallDataHelper::GetCommonBallCount(), 11) << "a failing script";
    // The rule type is static, so it is put back for the tests that follow.
    PlayModeController::ruleType = RuleType::EightBall;
}

// "OnClose" is called on every disable, the manager shut down once; none in the
// two-computer match.
TEST_F(ScriptHostBindings, EveryDisableTellsTheScripts) {
    Lua::LuaState& state = StartHost();
    state.DoString("closes = 0; GameLogicManager = { OnClose = function() closes = closes + 1 end }");
    Engine::GameObject* root = scene->Root().gameObject();
    // The first disable shuts the manager down and counts one close. The second finds no manager
    // and must still count. The third happens in the two-computer mode and must not, which leaves
    // a total of 2.
    root->SetActive(false);
    EXPECT_EQ(scene->Root().game, nullptr);
    root->SetActive(true);
    root->SetActive(false);
    using Voru::Core::Rule::PlayModeController;
    PlayModeController::playMode = Voru::Core::Rule::PlayMode::TwoAiBattle;
    root->SetActive(true);
    root->SetActive(false);
    // The play mode is static as well and would otherwise leak into later tests.
    PlayModeController::playMode = Voru::Core::Rule::PlayMode::PlayerAI;
    // The fallback of -1 cannot be mistaken for a count, so a missing global fails with a distinct
    // value.
    EXPECT_EQ(state.GetValue("closes").AsInteger().value_or(-1), 2);
}

// The shot helpers, layer masks and root helpers from the scripts; the star layout read
// from "GameLogicManager.GetStartBallPos" (texts of numbers and strings, non-tables
// none, a failing function as missing).
TEST_F(ScriptHostBindings, ShotHelpersAndTheStarLayoutFromTheScripts) {
    Lua::LuaState& state = StartHost();
    // The position 0.5 arrives in the callback as 50000, scaled by 100000. Asking for the auto-aim
    // result without one goes through pcall, so that the error can be examined and the rest of the
    // script still runs.
    state.DoString(R"(
        GameShotUtils.lFuncOnSelectBallPosition = function(p) picked = p.x end
        GameShotUtils.SelectBallPosition({x = 0.5, y = 0, z = 0})
        layer = LayerHelper.DesktopLayer
        ok, err = pcall(GameShotUtils.GetAutoAimResultPivotToIndex, 0)
        scale = PublicFunction.GetRootScale()
        GameLogicManager = { GetStartBallPos = function() return { {x = 2, y = "-1"}, 7, {x = 1.5, y = {}} } end }
    )");
    EXPECT_EQ(state.GetValue("picked").AsNumber().value_or(0.0), 50000.0);
    EXPECT_EQ(state.GetValue("layer").AsInteger().value_or(0), 1 << 8);
    // The pointer is asserted before it is read: a global of another type gives null here.
    ASSERT_NE(state.GetValue("ok").GetIf<bool>(), nullptr);
    EXPECT_FALSE(*state.GetValue("ok").GetIf<bool>()) << "no auto-aim result: a script error";
    EXPECT_EQ(state.GetValue("scale").AsNumber().value_or(0.0), 1.0);
    ASSERT_TRUE(StarChallengeGameManager::GetStartBallPos);
    const auto layout = StarChallengeGameManager::GetStartBallPos();
    ASSERT_TRUE(layout);
    // The number 7 is not a table, yet it keeps its place as an empty entry, so the list has three
    // entries and later positions stay aligned with the script's order.
    ASSERT_EQ(layout->size(), 3u);
    // Coordinates are kept as text: the number 2 becomes "2" and the string "-1" passes through. A
    // value that is neither, such as the empty table for y in the third entry, becomes the name of
    // its type.
    EXPECT_EQ((*layout)[0]->x, "2");
    EXPECT_EQ((*layout)[0]->y, "-1");
    EXPECT_FALSE((*layout)[1]);
    EXPECT_EQ((*layout)[2]->x, "1.5");
    EXPECT_EQ((*layout)[2]->y, "table");
    state.DoString("GameLogicManager.GetStartBallPos = function() error('no layout') end");
    // The capture has to exist before the call, because the failure is reported to the log and not
    // thrown.
    Engine::Debug::Capture log;
    EXPECT_FALSE(StarChallengeGameManager::GetStartBallPos());
    EXPECT_TRUE(log.Contains("GetStartBallPos failed"));
    // This static callback holds a function of the script state, so it is dropped before that
    // state goes away in TearDown.
    GameShotUtils::lFuncOnSelectBallPosition = nullptr;
}

// The guide-line drawer through the scene root: the first hit of a run is read, per-ball
// lists take new entries but keep one per ball, and a bad ball id changes nothing.
TEST_F(ScriptHostBindings, TheGuideLineDrawerFromTheScripts) {
    Lua::LuaState& state = StartHost();
    TrajectoryManager& drawer = *scene->Root().trajectoryManager;
    // Set natively and read back by the script, which shows that both sides see the same drawer.
    drawer.firstHitBall = true;
    drawer.firstHitBallID = 7;
    // The script's hitCount[2] is the native hitCount[1]. Ball 99 lies outside the 16 entries and
    // must be ignored, and replacing the list with one of two entries must be refused, since the
    // drawer indexes it by ball id.
    state.DoString(R"(
        local drawer = GameManager.Instance.trajectoryManager
        first = drawer.firstHitBall and drawer.firstHitBallID
        drawer.hitCount[2] = 3
        drawer:AddHitCount(99, BallEventType.BallHitBall, 1)
        resized = pcall(function() drawer.hitCount = {1, 2} end)
        drawer:HideTrajectory()
    )");
    EXPECT_EQ(state.GetValue("first").AsInteger().value_or(0), 7);
    ASSERT_EQ(drawer.hitCount.size(), 16u);
    EXPECT_EQ(drawer.hitCount[1], 3);
    ASSERT_NE(state.GetValue("resized").GetIf<bool>(), nullptr);
    EXPECT_FALSE(*state.GetValue("resized").GetIf<bool>());

    // A finished run's record reaches the drawer from the scripts as it does natively.
    state.DoString(R"(
        local game = GameManager.Instance.game
        game.PhysicsManager:StartPhyShotFromLua(3800, 0, 0, 0, 0, 1, 0, 3)
        local record = game.PhysicsPredictionManager.prediction
        frames = #record.allResults
        local last = record.allResults[frames]
        cueX = last.balls[1].physicsPosition.x
        writable = pcall(function() record.allResults = {} end)
        GameManager.Instance.trajectoryManager:ResetBeforePredic()
        GameManager.Instance.trajectoryManager:ShowPrediction(record)
    )");
    // A reference to the record that the script's shot has just filled; the script's reading of
    // its last frame is checked against it. Script index 1 of the balls is again native index 0.
    const auto& record = scene->Game().PhysicsPredictionManager()->GetPrediction();
    ASSERT_GT(record.allResults.size(), 2u);
    EXPECT_EQ(state.GetValue("frames").AsInteger().value_or(0), static_cast<int64_t>(record.allResults.size()));
    EXPECT_EQ(state.GetValue("cueX").AsNumber().value_or(0.0),
              static_cast<double>(record.allResults.back()->balls[0]->physicsPosition.x));
    EXPECT_FALSE(*state.GetValue("writable").GetIf<bool>());
    // A copy, because the reset below clears the drawer's own lists. The same record is then drawn
    // natively, and the two sets of lines must be equal.
    const auto fromScript = drawer.trajectoryPositions;
    drawer.ResetBeforePredic();
    drawer.ShowPrediction(record);
    EXPECT_TRUE(drawer.trajectoryPositions == fromScript);
    // Without this check two empty results would also compare equal.
    EXPECT_FALSE(fromScript[0].empty());
}

} // namespace
