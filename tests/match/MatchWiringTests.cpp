// The match scene wired as a match sets it up: the scene root with the playback
// component, ball views and guide-line drawer, and the match manager with its three
// simulators.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "match/BallDataHelper.h"
#include "match/BaseVoruGameManager.h"
#include "match/EightBallVoruGameManager.h"
#include "match/GameManager.h"
#include "match/MatchScriptCalls.h"
#include "match/MatchSounds.h"
#include "match/PhyLogInfo.h"
#include "match/TrajectoryManager.h"
#include "physics/MathHelper.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/record/BallEventType.h"
#include "physics/record/PredictionEvent.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/TimeSeededRandom.h"
#include "platform/engine/ui/Image.h"
#include "playback/Ball.h"
#include "playback/BallPath.h"
#include "playback/IPlaybackSceneRoot.h"
#include "playback/PhysicsManager.h"
#include "rules/BaseGameLogic.h"
#include "rules/EightBallGameLogic.h"
#include "rules/GameRuleStaticParams.h"
#include "rules/PlayModeController.h"
#include "scenes/BreakScene.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"
#include "simulation/PhysicsPredictionTrajectory.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "ui/motion/CircularTimeController.h"

using namespace Voru::App;
using Engine::float3;
using PhysicsPrediction::PhysicsPredictionBase;
using Voru::Core::Physics::BallListener;
using Voru::Core::Physics::PocketListener;

namespace {

class MatchWiring : public ::testing::Test {
protected:
    MatchWiring() : scene(Settings()) {}

    static SceneSettings Settings() {
        SceneSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        s.rackSeed = 3;
        return s;
    }
    BaseVoruGameManager& Game() { return scene.Game(); }
    std::vector<PhysicsPredictionBase*> Sims() {
        return {Game().PhysicsPredictionManager(), Game().PhysicsPredictionTrajectory(), Game().PhysicsPredictionAi()};
    }
    static bool Listed(const PhysicsPredictionBase& sim, int id) {
        return std::any_of(sim.NotInHoleBallsList.begin(), sim.NotInHoleBallsList.end(),
                           [id](const BallListener* b) { return b->ID == id; });
    }

    BreakScene scene;
};

TEST_F(MatchWiring, SetUpCreatesAndInitialisesTheThreeSimulatorsOnTheScene) {
    GameManager& root = scene.Root();
    auto& playback = scene.Playback();
    // The scene root on waking: registered for playback, live balls created, views linked.
    EXPECT_EQ(BallVoru::Mechanics::IPlaybackSceneRoot::Current(), &root);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(root.GetPlaybackGame(), &Game());
    ASSERT_NE(root.ballPath, nullptr);
    ASSERT_EQ(playback.ballsListener.size(), 16u);
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(scene.Views()[i]->listener, playback.ballsListener[i].get()) << "view " << i;
    }
    EXPECT_EQ(Game().GetPlayback(), &playback);
    EXPECT_EQ(Game().GetBallViews().size(), 16u);

    auto* manager = Game().PhysicsPredictionManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(Game().PhysicsPredictionTrajectory(), nullptr);
    ASSERT_NE(Game().PhysicsPredictionAi(), nullptr);
    EXPECT_EQ(Game().GetPhysicsPredictionManager(), manager);
    EXPECT_EQ(Game().GetPhysicsPredictionTrajectory(), Game().PhysicsPredictionTrajectory());
    const PhysicsPrediction::IPredictionPlayback* source = &playback;
    for (PhysicsPredictionBase* sim : Sims()) {
        // Init read the match, its table and the playback component's racked balls.
        EXPECT_EQ(sim->_gameManager, static_cast<PhysicsPrediction::IPredictionMatchManager*>(&Game()));
        EXPECT_EQ(sim->_physicsManager, source);
        ASSERT_NE(sim->gameLogic, nullptr);
        EXPECT_EQ(sim->pocketListeners.size(), scene.Table().PocketListeners.size());
        for (size_t i = 0; i < 16; ++i) {
            EXPECT_EQ(sim->ballsListener[i]->PhysicsPosition, scene.Live().balls[i]->PhysicsPosition) << "ball " << i;
        }
    }
    EXPECT_EQ(Game().PhysicsPredictionAi()->_currentTableManager, manager);
    EXPECT_EQ(Game().PhysicsPredictionTrajectory()->manager,
              static_cast<PhysicsPrediction::IPredictionTrajectoryDrawer*>(root.trajectoryManager));
}

TEST_F(MatchWiring, AShotHandedToPlaybackIsSimulatedByTheMatchSimulatorAndPlayedBack) {
    auto& playback = scene.Playback();
    auto& sim = *Game().PhysicsPredictionManager();
    bool calculated = false;
    bool ended = false;
    int pocketEvents = 0;
    playback.OnStartShot.Subscribe([&] {
        calculated = true;
        playback.StartPhyBallAnimation();
        playback.luaInMove = true;
    });
    playback.OnBallHitPocket.Subscribe(
        [&](BallListener&, Voru::Core::Physics::PocketListener*, bool) { ++pocketEvents; });
    playback.OnEndShot.Subscribe([&] { ended = true; });

    playback.StartPhyShotFromLua(3800.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 3);
    ASSERT_GT(sim.frameCount, 1);
    EXPECT_EQ(scene.Sim().frameCount, 0) << "the shot belongs to the match manager's match simulator";
    for (int f = 0; f < 2 * sim.frameCount + 120 && !ended; ++f) {
        Engine::Runtime::RunFrame(1.0f / 60.0f);
    }
    ASSERT_TRUE(calculated);
    ASSERT_TRUE(ended);
    EXPECT_EQ(playback.prediction, &sim.GetPrediction());

    int recordedPockets = 0;
    for (int i = 0; i < sim.predictionEventIndex + sim.predictionEventCountPerT; ++i) {
        recordedPockets += sim.events[static_cast<size_t>(i)]->eventType == BallEventType::BallHitPocket ? 1 : 0;
    }
    EXPECT_EQ(pocketEvents, recordedPockets);
    // The live table ends where the match simulator's authoritative table stopped.
    for (size_t i = 0; i < 16; ++i) {
        if (!sim.ballsListener[i]->ballIsOut) {
            EXPECT_EQ(playback.ballsListener[i]->PhysicsPosition, sim.ballsListener[i]->PhysicsPosition)
                << "ball " << i;
        }
    }
}

TEST_F(MatchWiring, RemoveBallReachesAllThreeSimulators) {
    Game().RemoveBall(5);
    for (PhysicsPredictionBase* sim : Sims()) {
        EXPECT_FALSE(Listed(*sim, 5));
        EXPECT_EQ(sim->NotInHoleBallsList.size(), 15u);
    }
    // A ball already off the lists, or no ball at all, changes nothing.
    Game().RemoveBall(5);
    Game().RemoveBall(99);
    for (PhysicsPredictionBase* sim : Sims()) {
        EXPECT_EQ(sim->NotInHoleBallsList.size(), 15u);
        EXPECT_TRUE(Listed(*sim, 0) && Listed(*sim, 15));
    }
}

TEST_F(MatchWiring, RunningOutOfTimeReachesTheMatchSimulatorsRuleObject) {
    using Voru::Core::Rule::BaseGameLogic;
    Game().OnOutOfTime();
    for (BaseGameLogic* rules : {Game().GameLogic.get(), Game().PhysicsPredictionManager()->gameLogic.get()}) {
        EXPECT_EQ(rules->GameState.foulReason, BaseGameLogic::FOUL_OUT_OF_TIME);
        EXPECT_TRUE(rules->GameState.cueBallInHand);
    }
}

// Records which handler each playback event reached.
class RoutingRecorder : public EightBallVoruGameManager {
public:
    std::vector<std::string> log;
    void OnPhyBallMove(int id, float3, float3, float3) override { log.push_back("Move " + std::to_string(id)); }
    void OnPhySingleBallStop(int id, float3) override { log.push_back("Stop " + std::to_string(id)); }
    void OnResetBeforeShot() override { log.push_back("BeforeShot"); }
    void OnFinishedCalculateShot() override { log.push_back("Calculated"); }
    void OnPhyAllBallStop() override { log.push_back("AllStop"); }
    void OnPhyBallHitBall(BallListener& a, BallListener& b, bool) override {
        log.push_back("HitBall " + std::to_string(a.ID) + " " + std::to_string(b.ID));
    }
    void OnPhyBallHitBoundary(BallListener&, int id, bool) override { log.push_back("Boundary " + std::to_string(id)); }
    void OnPhyBallHitInBoundary(BallListener&, int id, bool) override {
        log.push_back("InBoundary " + std::to_string(id));
    }
    void OnPhyBallHitCorner(BallListener&, int id, bool) override { log.push_back("Corner " + std::to_string(id)); }
    void OnPlaybackStop() override { log.push_back("PlaybackStop"); }
    void OnPlaybackBallExitPocket(BallListener& b, PocketListener*, bool) override {
        log.push_back("Exit " + std::to_string(b.ID));
    }
    void OnPlaybackPredictComplete() override { log.push_back("PredictComplete"); }
    void OnPhyBallInPocket(BallListener& b, PocketListener*, bool) override {
        log.push_back("Pocket " + std::to_string(b.ID));
    }
};

void RaiseEveryEvent(BallVoru::Mechanics::PhysicsManager& pm) {
    BallListener& a = *pm.ballsListener[1];
    BallListener& b = *pm.ballsListener[2];
    pm.OnBallMove.Invoke(3, {}, {}, {});
    pm.OnBallSleep.Invoke(4, {});
    pm.OnBeforeShot.Invoke();
    pm.OnStartShot.Invoke();
    pm.OnEndShot.Invoke();
    pm.OnBallHitBall.Invoke(a, b, true);
    pm.OnBallHitBoundary.Invoke(a, 5, true);
    pm.OnBallHitInBoundary.Invoke(a, 6, true);
    pm.OnBallHitCorner.Invoke(a, 7, true);
    pm.OnPlaybackEnd.Invoke();
    pm.OnPlaybackBallExitPocket.Invoke(b, nullptr, true);
    pm.OnPredictEnd.Invoke();
    pm.OnBallHitPocket.Invoke(a, nullptr, true);
}

TEST_F(MatchWiring, EveryModeButTheTwoComputerMatchPlaysOnTheEightBallManager) {
    EXPECT_NE(dynamic_cast<EightBallVoruGameManager*>(&Game()), nullptr);
    EXPECT_TRUE(dynamic_cast<EightBallVoruGameManager&>(Game()).IsSubscribed());
}

// Each of the thirteen playback events reaches its handler; once the manager is disabled,
// or destroyed without being disabled, none reaches it (a freed manager would show under
// the address checker).
TEST_F(MatchWiring, PlaybackEventsReachTheirHandlersUntilDisabledOrDestroyed) {
    auto& pm = scene.Playback();
    auto recorder = std::make_unique<RoutingRecorder>();
    recorder->Initialize(scene.Root().balls);
    RaiseEveryEvent(pm);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"Move 3", "Stop 4", "BeforeShot", "Calculated", "AllStop",
                                                       "HitBall 1 2", "Boundary 5", "InBoundary 6", "Corner 7",
                                                       "PlaybackStop", "Exit 2", "PredictComplete", "Pocket 1"}));
    recorder->log.clear();
    recorder->OnDisable();
    recorder->OnDisable();
    EXPECT_FALSE(recorder->IsSubscribed());
    RaiseEveryEvent(pm);
    EXPECT_TRUE(recorder->log.empty());

    recorder->Initialize(scene.Root().balls);
    recorder.reset();
    RaiseEveryEvent(pm);
}

// Disabling the scene root shuts its manager down once and empties it; a later frame
// and a second disable find no manager.
TEST_F(MatchWiring, DisablingTheRootEmptiesTheManager) {
    GameManager& root = scene.Root();
    root.gameObject()->SetActive(false);
    EXPECT_EQ(root.game, nullptr);
    RaiseEveryEvent(scene.Playback());
    root.gameObject()->SetActive(true);
    root.gameObject()->SetActive(false);
    EXPECT_EQ(root.game, nullptr);
}

TEST_F(MatchWiring, TheTurnTimerShowsTheRingOfWhoeverHasTheTurnInTheMatch) {
    GameManager& root = scene.Root();
    auto* timer = Engine::GameObject::Create("Timer")->AddComponent<CircularTimeController>();
    auto* mine = Engine::GameObject::Create("Mine")->AddComponent<Engine::Image>();
    auto* theirs = Engine::GameObject::Create("Theirs")->AddComponent<Engine::Image>();
    timer->slider1 = mine;
    timer->slider2 = theirs;
    for (int turn : {0, 1}) {
        Game().GameLogic->SetTurn(turn);
        mine->SetFillAmount(1.0f);
        theirs->SetFillAmount(1.0f);
        timer->OnUpdateTime(0.5f);
        EXPECT_EQ(mine->fillAmount(), turn == 0 ? 0.5f : 1.0f) << "turn " << turn;
        EXPECT_EQ(theirs->fillAmount(), turn == 0 ? 1.0f : 0.5f) << "turn " << turn;
    }
    Game().GameLogic->SetTurn(0);
    EXPECT_TRUE(CircularTimeController::MainPlayerHasTurn());
    root.gameObject()->SetActive(false); // no match: the opponent's ring
    EXPECT_FALSE(CircularTimeController::MainPlayerHasTurn());
}

TEST_F(MatchWiring, CueAndBlackBallAreFoundAmongTheViews) {
    auto views = scene.Root().ballViews;
    ASSERT_EQ(BallDataHelper::GetCueBall(views), views[0]);
    ASSERT_EQ(BallDataHelper::GetBlackBall(views), views[8]);
    EXPECT_FALSE(BallDataHelper::ballInPocket(*views[8]));
    views[0] = nullptr;
    views[8]->listener = nullptr;
    EXPECT_EQ(BallDataHelper::GetCueBall(views), nullptr);
    EXPECT_EQ(BallDataHelper::GetBlackBall(views), nullptr);
    views[8]->listener = scene.Playback().ballsListener[8].get();
    EXPECT_EQ(BallDataHelper::GetCueBall(std::span<BallVoru::Mechanics::Ball* const>{}), nullptr);
}

// Hits mark the live ball only while inMove is set; a stopped ball's view forgets its last hit.
TEST_F(MatchWiring, HitsMarkTheBallOnlyInMove) {
    auto& pm = scene.Playback();
    BallListener& a = *pm.ballsListener[1];
    BallListener& b = *pm.ballsListener[2];
    for (const bool inMove : {false, true}) {
        a.hitShapeId = 7;
        pm.OnBallHitBall.Invoke(a, b, inMove);
        EXPECT_EQ(a.hitShapeId, inMove ? 2 : 7) << inMove;
        pm.OnBallHitBoundary.Invoke(a, 3, inMove);
        EXPECT_EQ(a.hitShapeId, inMove ? -1 : 7) << inMove;
    }
    a.hitShapeId = 5;
    pm.OnBallSleep.Invoke(1, {});
    EXPECT_EQ(scene.Root().ballViews[1]->hitShapeId(), -2);
    // Ids without a view change nothing.
    pm.OnBallSleep.Invoke(99, {});
    pm.OnBallMove.Invoke(-1, {}, {}, {});
}

// The nine script callbacks, as a recording script would set them.
struct ScriptRecorder {
    std::vector<std::string> log;
    void Attach(EightBallVoruGameManager& g) {
        auto add = [this](std::string line) { log.push_back(std::move(line)); };
        g.lFuncOnBeforeShot = [add] { add("BeforeShot"); };
        g.lFuncOnFinishedCalculateShot = [add] { add("Calculated"); };
        g.lFuncOnPhyBallHitBoard = [add](int b, int t, int id) {
            add("Board " + std::to_string(b) + " " + std::to_string(t) + " " + std::to_string(id));
        };
        g.lFuncOnPhyBallHitBall = [add](int a, int b) { add("Ball " + std::to_string(a) + " " + std::to_string(b)); };
        g.lFuncOnPhyBallInPocket = [add](int b, int p, bool cue) {
            add("Pocket " + std::to_string(b) + " " + std::to_string(p) + " " + std::to_string(cue));
        };
        g.lFuncOnPhyAllBallStop = [add] { add("AllStop"); };
        g.lFuncOnPlaybackStop = [add] { add("PlaybackStop"); };
        g.lFuncOnPlaybackBallExitPocket = [add](int b, int p, bool cue) {
            add("Exit " + std::to_string(b) + " " + std::to_string(p) + " " + std::to_string(cue));
        };
        g.lFuncOnPlaybackPredictComplete = [add] { add("PredictComplete"); };
    }
};

class MatchScripts : public MatchWiring {
protected:
    ~MatchScripts() override { Voru::Core::Rule::PlayModeController::playMode = Voru::Core::Rule::PlayMode::PlayerAI; }
    EightBallVoruGameManager& Eight() { return dynamic_cast<EightBallVoruGameManager&>(Game()); }
    static void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            Engine::Runtime::RunFrame(1.0f / 60.0f);
        }
    }
    ScriptRecorder script;
};

// Each event reaches its callback with ball ids; the end of the shot waits for the delay.
// Boundary hits reach the script as BallHitInBoundary (3), like inner-boundary hits.
TEST_F(MatchScripts, EventsReachTheScriptCallbacksWithTheirArguments) {
    auto& pm = scene.Playback();
    script.Attach(Eight());
    RaiseEveryEvent(pm);
    // A pocket with an id, and the cue ball leaving one.
    PocketListener& pocket = Game().TableDataController_->PocketListeners[2];
    pm.OnBallHitPocket.Invoke(*pm.ballsListener[0], &pocket, true);
    pm.OnPlaybackBallExitPocket.Invoke(*pm.ballsListener[0], &pocket, false);
    const std::string p = std::to_string(pocket.id);
    EXPECT_EQ(script.log,
              (std::vector<std::string>{"BeforeShot", "Calculated", "Ball 1 2", "Board 1 3 5", "Board 1 3 6",
                                        "Board 1 2 7", "PlaybackStop", "Exit 2 -1 0", "PredictComplete",
                                        "Pocket 1 -1 0", "Pocket 0 " + p + " 1", "Exit 0 " + p + " 1"}));
    EXPECT_TRUE(Eight().EndOfShotPending());
    script.log.clear();
    Frames(Voru::Core::Rule::GameRuleStaticParams::afterDelay + 0.1f);
    EXPECT_EQ(script.log, std::vector<std::string>{"AllStop"});
    EXPECT_FALSE(Eight().EndOfShotPending());
}

TEST_F(MatchScripts, EventsOutOfMoveReachNoScript) {
    auto& pm = scene.Playback();
    script.Attach(Eight());
    BallListener& a = *pm.ballsListener[1];
    pm.OnBallHitBall.Invoke(a, *pm.ballsListener[2], false);
    pm.OnBallHitBoundary.Invoke(a, 1, false);
    pm.OnBallHitCorner.Invoke(a, 1, false);
    pm.OnBallHitPocket.Invoke(a, nullptr, false);
    EXPECT_TRUE(script.log.empty());
}

// Only OnLine skips the wait; AiOnline waits like an offline match.
TEST_F(MatchScripts, TheEndOfShotWaitsExceptOnLine) {
    using Voru::Core::Rule::PlayMode;
    for (const PlayMode mode : {PlayMode::PlayerAI, PlayMode::AiOnline, PlayMode::OnLine}) {
        Voru::Core::Rule::PlayModeController::playMode = mode;
        script.Attach(Eight());
        script.log.clear();
        scene.Playback().OnEndShot.Invoke();
        const bool atOnce = mode == PlayMode::OnLine;
        EXPECT_EQ(script.log.size(), atOnce ? 1u : 0u) << static_cast<int>(mode);
        Frames(Voru::Core::Rule::GameRuleStaticParams::afterDelay * 0.5f);
        EXPECT_EQ(script.log.size(), atOnce ? 1u : 0u) << static_cast<int>(mode);
        Frames(Voru::Core::Rule::GameRuleStaticParams::afterDelay);
        EXPECT_EQ(script.log.size(), 1u) << static_cast<int>(mode);
    }
}

// A disabled manager's wait is stopped; a script that ends the match from inside the
// callback (the manager goes with it) is safe.
TEST_F(MatchScripts, TheEndOfShotWaitStopsWithTheManager) {
    script.Attach(Eight());
    scene.Playback().OnEndShot.Invoke();
    Eight().OnDisable();
    EXPECT_FALSE(Eight().EndOfShotPending());
    Frames(Voru::Core::Rule::GameRuleStaticParams::afterDelay + 0.1f);
    EXPECT_TRUE(script.log.empty());

    scene.Root().CreateGameManager();
    GameManager& root = scene.Root();
    Eight().lFuncOnPhyAllBallStop = [&root, this] {
        script.log.push_back("AllStop");
        root.gameObject()->SetActive(false);
    };
    scene.Playback().OnEndShot.Invoke();
    Frames(Voru::Core::Rule::GameRuleStaticParams::afterDelay + 0.1f);
    EXPECT_EQ(script.log, std::vector<std::string>{"AllStop"});
    EXPECT_EQ(root.game, nullptr);
}

// A script that replaces its callback from inside the call does not pull it from under itself.
TEST_F(MatchScripts, ACallbackMayReplaceItselfWhileItRuns) {
    int calls = 0;
    Eight().lFuncOnBeforeShot = [this, &calls] {
        Eight().lFuncOnBeforeShot = nullptr;
        ++calls;
    };
    scene.Playback().OnBeforeShot.Invoke();
    scene.Playback().OnBeforeShot.Invoke();
    EXPECT_EQ(calls, 1);
}

// Whether a ball is a wrong target, by the table's state and the player on turn.
TEST_F(MatchScripts, FindExceptionFollowsTheGroups) {
    using Voru::Core::Physics::BallType;
    auto ball = [](BallType type, int number) {
        BallListener b;
        b.Type = type;
        b.Number = number;
        return b;
    };
    const BallListener cue = ball(BallType::Cue, 0), barrier = ball(BallType::Barrier, -1);
    const BallListener solid = ball(BallType::Common, 3), black = ball(BallType::Common, 8),
                       stripe = ball(BallType::Common, 12);
    auto& rules = *Game().GameLogic;
    auto& main = *rules.PlayerData.MainPlayer();
    auto& other = *rules.PlayerData.OtherPlayer();
    struct Case {
        bool groups, mainTurn, otherTurn, onBlack, stripes;
        bool cue, barrier, solid, black, stripe;
    };
    for (const Case& c : {
             // open table: the black only
             Case{false, true, false, false, true, true, true, false, true, false},
             // groups, main on turn holding stripes
             Case{true, true, false, false, true, true, true, true, true, false},
             // the other player on turn holding solids
             Case{true, false, true, false, false, true, true, false, true, true},
             // on the black: everything but the black
             Case{true, true, false, true, true, true, true, true, false, true},
             // nobody on turn
             Case{true, false, false, false, true, true, true, false, false, false},
         }) {
        rules.GameState.playersHasBallType = c.groups;
        main.MyTurn = c.mainTurn;
        other.MyTurn = c.otherTurn;
        (c.mainTurn ? main : other).IsBlack = c.onBlack;
        (c.mainTurn ? main : other).SetIsStripes(c.stripes);
        EXPECT_EQ(Game().FindException(cue), c.cue);
        EXPECT_EQ(Game().FindException(barrier), c.barrier);
        EXPECT_EQ(Game().FindException(solid), c.solid) << c.groups << c.mainTurn << c.onBlack;
        EXPECT_EQ(Game().FindException(black), c.black) << c.groups << c.mainTurn << c.onBlack;
        EXPECT_EQ(Game().FindException(stripe), c.stripe) << c.groups << c.mainTurn << c.onBlack;
        main.IsBlack = other.IsBlack = false;
    }
    // The guide-line drawer asks the scene's manager by ball id.
    auto& drawer = *scene.Root().trajectoryManager;
    ASSERT_TRUE(drawer.FindException);
    EXPECT_TRUE(drawer.FindException(0));
    EXPECT_FALSE(drawer.FindException(99));
}

// The round id advances only where the match runs its own rounds; the first round
// starts the turn count.
TEST_F(MatchScripts, RoundsByPlayMode) {
    using Voru::Core::Rule::PlayMode;
    auto& rules = *Game().GameLogic;
    auto& matchRules = *Game().PhysicsPredictionManager()->gameLogic;
    struct Case {
        PlayMode mode;
        bool first;
        int roundStep;
    };
    for (const Case& c :
         {Case{PlayMode::PlayerAI, true, 1}, Case{PlayMode::PlayerAI, false, 1}, Case{PlayMode::TwoAiBattle, false, 1},
          Case{PlayMode::OnLine, false, 0}, Case{PlayMode::AiOnline, true, 0}, Case{PlayMode::Replay, true, 0}}) {
        Voru::Core::Rule::PlayModeController::playMode = c.mode;
        rules.TurnCount = matchRules.TurnCount = 5;
        const int round = rules.RoundId;
        Eight().StartRound(c.first);
        EXPECT_EQ(rules.RoundId, round + c.roundStep) << static_cast<int>(c.mode);
        EXPECT_EQ(matchRules.RoundId, rules.RoundId) << static_cast<int>(c.mode);
        EXPECT_EQ(rules.TurnCount, c.first ? 1 : 5) << static_cast<int>(c.mode);
        EXPECT_EQ(matchRules.TurnCount, rules.TurnCount) << static_cast<int>(c.mode);
    }
}

// A guide-line shot along the line from the cue ball through a ball into a pocket pots
// it there; other pockets and ids outside the table do not.
TEST_F(MatchScripts, GuideLinePotIsCheckedBySimulation) {
    auto& match = *Game().PhysicsPredictionManager();
    for (int id = 2; id < 16; ++id) {
        Game().RemoveBall(id);
    }
    const PocketListener& pocket = Game().TableDataController_->PocketListeners[0];
    const float3 hole = pocket.HoleCenter;
    const float3 centre{}; // the table centre
    float3 toHole = hole - centre;
    toHole.y = 0.0f;
    const float len = std::sqrt(toHole.x * toHole.x + toHole.z * toHole.z);
    const float3 u{toHole.x / len, 0.0f, toHole.z / len};
    const float3 target = hole - u * 0.35f;
    const float3 cue = target - u * 0.4f;
    match.ballsListener[1]->PhysicsPosition = float3{target.x, match.ballsListener[1]->PhysicsPosition.y, target.z};
    match.ballsListener[0]->PhysicsPosition = float3{cue.x, match.ballsListener[0]->PhysicsPosition.y, cue.z};
    // The physics reads the cue direction as (z, x): the aim angle runs from +z towards +x.
    const float degrees = std::atan2(u.x, u.z) * 180.0f / 3.1415927f;
    EXPECT_TRUE(Eight().CheckGuideLineBallInPocket(1, pocket.id, degrees, 0.0f, float3{}));
    EXPECT_FALSE(Eight().CheckGuideLineBallInPocket(1, pocket.id + 1, degrees, 0.0f, float3{}));
    EXPECT_FALSE(Eight().CheckGuideLineBallInPocket(-1, pocket.id, degrees, 0.0f, float3{}));
    EXPECT_FALSE(Eight().CheckGuideLineBallInPocket(16, pocket.id, degrees, 0.0f, float3{}));
}

// Balls back from locked pockets: never the cue ball, a ball listed twice comes back twice,
// and the list is emptied even when every entry was skipped.
TEST_F(MatchScripts, LockedPocketBallsReturnToTheMatchSimulator) {
    auto& match = *Game().PhysicsPredictionManager();
    auto& rules = *match.gameLogic;
    Game().RemoveBall(5);
    rules.LockPocketIndex = {1};
    rules.ballInLockPocket = {0, -1};
    const size_t before = match.NotInHoleBallsList.size();
    Eight().ResetBlackFourPocketBall();
    EXPECT_TRUE(rules.ballInLockPocket.empty());
    EXPECT_EQ(match.NotInHoleBallsList.size(), before);

    rules.ballInLockPocket = {5, 5};
    match.ballsListener[5]->ballIsOut = true;
    Eight().ResetBlackFourPocketBall();
    EXPECT_TRUE(rules.ballInLockPocket.empty());
    EXPECT_EQ(std::count_if(match.NotInHoleBallsList.begin(), match.NotInHoleBallsList.end(),
                            [](const BallListener* b) { return b->ID == 5; }),
              2);
    EXPECT_TRUE(std::is_sorted(match.NotInHoleBallsList.begin(), match.NotInHoleBallsList.end(),
                               [](const BallListener* a, const BallListener* b) { return a->ID < b->ID; }));
    EXPECT_FALSE(match.ballsListener[5]->ballIsOut);
    EXPECT_EQ(match.ballsListener[5]->pocketId, -1);

    // Without locks nothing is returned.
    rules.LockPocketIndex.clear();
    rules.ballInLockPocket = {3};
    Eight().ResetBlackFourPocketBall();
    EXPECT_EQ(rules.ballInLockPocket, std::vector<int>{3});
}

// A bad lock list changes no rule object.
TEST_F(MatchScripts, LocksAndRuleVariantsReachEveryRuleObject) {
    std::vector<Voru::Core::Rule::BaseGameLogic*> all{Game().GameLogic.get()};
    for (PhysicsPredictionBase* sim : Sims()) {
        all.push_back(sim->gameLogic.get());
    }
    Eight().SetFourPocket({"1", "3"});
    EXPECT_THROW(Eight().SetFourPocket({"2", "x"}), std::invalid_argument);
    for (size_t i = 0; i < all.size(); ++i) {
        // The evaluation simulator (index 3) takes no locks.
        EXPECT_EQ(all[i]->LockPocketIndex, i == 3 ? std::vector<int>{} : (std::vector<int>{1, 3})) << i;
    }
    Eight().SetFoulBlackMode(0);
    Eight().SetBlackFirstInHoleMode(1);
    for (auto* rules : all) {
        auto* eight = dynamic_cast<Voru::Core::Rule::EightBallGameLogic*>(rules);
        ASSERT_NE(eight, nullptr);
        EXPECT_EQ(eight->IsFoulBlackEndGame, 0);
        EXPECT_EQ(eight->IsBlackFirstInHoleFoul, 1);
    }
}

// A logged table: missing balls leave the table and the simulators (never the cue ball),
// logged heights are ignored, and a bad record moves nothing.
TEST_F(MatchScripts, ALoggedTableIsRestoredAfterItIsChecked) {
    auto& match = *Game().PhysicsPredictionManager();
    PhyLogInfo info;
    for (int id = 1; id < 16; ++id) {
        if (id == 5) {
            continue;
        }
        PhyLogBallInfo b;
        b.ID = id;
        b.pos = {match.ballsListener[id]->PhysicsPosition.x, 0.5f, match.ballsListener[id]->PhysicsPosition.z};
        info.ballList.push_back(b);
    }
    const auto before = Game()._positions;
    for (const int bad : {16, -1}) {
        PhyLogInfo wrong = info;
        wrong.ballList.back().ID = bad;
        EXPECT_THROW(Eight().SetBallPositionForLogData(wrong, true, true, true), std::out_of_range) << bad;
    }
    PhyLogInfo notFinite = info;
    notFinite.ballList[2].rot.value.w = std::nanf("");
    EXPECT_THROW(Eight().SetBallPositionForLogData(notFinite, true, true, true), std::out_of_range);
    EXPECT_EQ(Game()._positions, before);
    EXPECT_TRUE(Listed(match, 5));

    Eight().SetBallPositionForLogData(info, true, true, false);
    for (PhysicsPredictionBase* sim : Sims()) {
        EXPECT_FALSE(Listed(*sim, 5));
        EXPECT_TRUE(Listed(*sim, 0)) << "the cue ball stays";
    }
    EXPECT_EQ(scene.Root().ballViews[5]->localPosition().x, 10000.0f);
    EXPECT_TRUE(scene.Root().ballViews[5]->inPocket());
    EXPECT_EQ(Game()._positions[3].y, 0.0f);
    EXPECT_EQ(match.ballsListener[3]->PhysicsPosition, Game()._positions[3]);
    EXPECT_FALSE(scene.Root().ballViews[3]->inPocket());
    EXPECT_EQ(scene.Root().ballViews[3]->hitShapeId(), -2);
}

// At a later round's start the black the rules want back is respotted on the table, its
// view and the match simulator; online matches leave it to the scripts.
TEST_F(MatchScripts, TheBlackIsRespottedAtTheNextRound) {
    using Voru::Core::Rule::PlayMode;
    auto& pm = scene.Playback();
    auto& match = *Game().PhysicsPredictionManager();
    for (const PlayMode mode : {PlayMode::OnLine, PlayMode::PlayerAI}) {
        Voru::Core::Rule::PlayModeController::playMode = mode;
        Game().GameLogic->GameState.ResetBlackBall = true;
        pm.ballsListener[8]->PhysicsPosition = float3{5.0f, 0.0f, 5.0f};
        match.ballsListener[8]->ballIsOut = true;
        Eight().StartRound(false);
        const bool respotted = mode != PlayMode::OnLine;
        EXPECT_EQ(!match.ballsListener[8]->ballIsOut, respotted) << static_cast<int>(mode);
        EXPECT_EQ(pm.ballsListener[8]->PhysicsPosition.x != 5.0f, respotted) << static_cast<int>(mode);
        if (respotted) {
            EXPECT_EQ(match.ballsListener[8]->PhysicsPosition, pm.ballsListener[8]->PhysicsPosition);
        }
    }
}

// A drawn rack stands on the live table, the three simulators and the views alike: the
// cue ball on the head spot, each object ball on its rack place with its rotation.
TEST_F(MatchScripts, TheRackIsPlacedOnEveryCopyOfTheTable) {
    Engine::Random::InitState(5);
    Eight().SetStartBallPositions();
    EXPECT_EQ(BaseVoruGameManager::BallOrder.size(), 15u);
    EXPECT_EQ(BaseVoruGameManager::BallOrder[4], 8);
    auto& live = scene.Playback().ballsListener;
    for (size_t i = 0; i < 16; ++i) {
        const float3 want = i == 0 ? Game().TableDataController_->HeadSpot : Game()._positions[i];
        // The view hands the live ball its position truncated to the physics version.
        EXPECT_EQ(live[i]->localPosition, Voru::Core::Physics::MathHelper::FloatTruncation(
                                              want, Voru::Core::Physics::PhysicsStaticParams::PhysicsVersion))
            << i;
        for (PhysicsPredictionBase* sim : Sims()) {
            EXPECT_EQ(sim->ballsListener[i]->localPosition, want) << i;
        }
        EXPECT_EQ(Game().PhysicsPredictionManager()->ballsListener[i]->rot, Game()._quaternions[i]) << i;
        EXPECT_EQ(live[i]->rot, Game()._quaternions[i]) << i;
    }
    // The scripts place a manual rack themselves.
    BaseVoruGameManager::NeedManualStartBalls = true;
    live[3]->localPosition = float3{1, 2, 3};
    Eight().SetStartBallPositions();
    BaseVoruGameManager::NeedManualStartBalls = false;
    EXPECT_EQ(live[3]->localPosition, (float3{1, 2, 3}));
}

// Ten-ball has fewer numbers than the eight-ball rack: its object balls are shuffled onto
// the triangle's first slots.
TEST_F(MatchScripts, TenBallRacksItsOwnBallsOnTheFirstSlots) {
    using Voru::Core::Rule::BaseGameLogic;
    Voru::Core::Rule::PlayModeController::ruleType = Voru::Core::Rule::RuleType::TenBall;
    const int common = BaseGameLogic::CommonBallCount;
    BaseGameLogic::CommonBallCount = 11;
    Engine::Random::InitState(9);
    Eight().SetStartBallPositions();
    BaseGameLogic::CommonBallCount = common;
    Voru::Core::Rule::PlayModeController::ruleType = Voru::Core::Rule::RuleType::EightBall;
    std::vector<int> order = BaseVoruGameManager::BallOrder;
    ASSERT_EQ(order.size(), 10u);
    for (size_t slot = 0; slot < order.size(); ++slot) {
        const int n = order[slot];
        EXPECT_EQ(Game()._delta[static_cast<size_t>(n - 1)], BaseVoruGameManager::RackSlots[slot]) << n;
    }
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Ball ids past the common balls are barriers everywhere the type is kept.
TEST_F(MatchScripts, BallTypesReachViewsSimulatorsAndTheirRules) {
    using Voru::Core::Physics::BallType;
    using Voru::Core::Rule::BaseGameLogic;
    const int common = BaseGameLogic::CommonBallCount;
    const int all = BaseGameLogic::BallCount;
    BaseGameLogic::BallCount = 16;
    BaseGameLogic::CommonBallCount = 14;
    Eight().InitBallType();
    for (int i = 0; i < 16; ++i) {
        const BallType want = i == 0 ? BallType::Cue : (i < 14 ? BallType::Common : BallType::Barrier);
        EXPECT_EQ(scene.Root().ballViews[static_cast<size_t>(i)]->type, want) << i;
        EXPECT_EQ(scene.Root().ballViews[static_cast<size_t>(i)]->state,
                  &Game().GameLogic->BallsState[static_cast<size_t>(i)]);
        for (PhysicsPredictionBase* sim : Sims()) {
            EXPECT_EQ(sim->ballsListener[static_cast<size_t>(i)]->Type, want) << i;
            EXPECT_EQ(sim->gameLogic->BallsState[static_cast<size_t>(i)].Type, want) << i;
        }
    }
    BaseGameLogic::CommonBallCount = common;
    BaseGameLogic::BallCount = all;
    Eight().InitBallType();
}

} // namespace

namespace {

// The set-up of a scene built with the given mode and rule type.
std::unique_ptr<BreakScene> SceneOf(Voru::Core::Rule::PlayMode mode, Voru::Core::Rule::RuleType rule) {
    SceneSettings s;
    s.contentDir = VORU_CONTENT_DIR;
    s.playMode = mode;
    s.ruleType = rule;
    return std::make_unique<BreakScene>(s);
}

std::uint64_t SeedGivingCoin(int coin) {
    for (std::uint64_t seed = 1;; ++seed) {
        if (Engine::TimeSeededRandom(seed).Next(0, 2) == coin) {
            return seed;
        }
    }
}

} // namespace

// Offline (not Replay) the first turn is a coin of a fresh time-seeded generator, or
// player 0 when AlwaysMyTurn; Replay and online matches leave it to the scripts.
TEST(MatchSetUp, TheFirstTurnByPlayMode) {
    using Voru::Core::Rule::BaseGameLogic;
    using Voru::Core::Rule::PlayMode;
    using Voru::Core::Rule::RuleType;
    struct Case {
        PlayMode mode;
        bool alwaysMine;
        int turn;
    };
    const Case cases[] = {
        {PlayMode::PlayerAI, false, 1}, {PlayMode::Custom, false, 1}, {PlayMode::PlayerAI, true, 0},
        {PlayMode::Replay, false, 0},   {PlayMode::OnLine, false, 0}, {PlayMode::AiOnline, false, 0},
    };
    const bool always = BaseGameLogic::AlwaysMyTurn;
    for (const Case& c : cases) {
        BaseGameLogic::AlwaysMyTurn = c.alwaysMine;
        Engine::TimeSeededRandom::FixSeeds(SeedGivingCoin(1));
        auto scene = SceneOf(c.mode, RuleType::EightBall);
        Engine::TimeSeededRandom::UnfixSeeds();
        EXPECT_EQ(scene->Game().GameLogic->TurnId, c.turn) << static_cast<int>(c.mode) << " " << c.alwaysMine;
    }
    BaseGameLogic::AlwaysMyTurn = always;
    Voru::Core::Rule::PlayModeController::playMode = PlayMode::PlayerAI;
}

// The ball counts come from the rule type; the ball objects stand one radius above the
// table root on every copy but the guide line's, which lies just above the cloth.
TEST(MatchSetUp, BallCountsAndTheBallObjectsWhereTheTableStands) {
    using Voru::Core::Rule::BaseGameLogic;
    using Voru::Core::Rule::PlayMode;
    using Voru::Core::Rule::RuleType;
    using P = Voru::Core::Physics::PhysicsStaticParams;
    for (auto [rule, count] : {std::pair{RuleType::EightBall, 16}, {RuleType::NineBall, 10}, {RuleType::TenBall, 11}}) {
        auto scene = SceneOf(PlayMode::PlayerAI, rule);
        EXPECT_EQ(BaseGameLogic::BallCount, count);
        EXPECT_EQ(scene->Root().balls.size(), static_cast<size_t>(count));
        EXPECT_EQ(scene->Playback().ballsListener.size(), static_cast<size_t>(count));
        BaseVoruGameManager& game = scene->Game();
        const float3 root = scene->Root().RootPos;
        const float3 lifted = root + float3{0.0f, P::BallRadius, 0.0f};
        for (int i = 0; i < count; ++i) {
            const auto id = static_cast<size_t>(i);
            EXPECT_EQ(scene->Root().balls[id]->parentPosition, lifted) << i;
            EXPECT_EQ(game.PhysicsPredictionManager()->ballsListener[id]->parentPosition, lifted) << i;
            EXPECT_EQ(game.PhysicsPredictionAi()->ballsListener[id]->parentPosition, lifted) << i;
            const float3 onCloth = root + float3{0.0f, 0.01f, 0.0f};
            EXPECT_EQ(game.PhysicsPredictionTrajectory()->ballsListener[id]->parentPosition, onCloth) << i;
            EXPECT_EQ(scene->Views()[id]->transform().localScale().x, P::BallRadiusScale) << i;
        }
        EXPECT_EQ(scene->Playback().transform().localPosition(), (float3{0.0f, P::BallRadius, 0.0f}));
        EXPECT_EQ(scene->Root().GetBallsRoot()->position().y, root.y + P::BallRadius);
        EXPECT_EQ(scene->Root().balls[0]->PhysicsPosition,
                  Voru::Core::Physics::MathHelper::FloatTruncation(scene->Table().HeadSpot, P::PhysicsVersion));
    }
    Voru::Core::Rule::PlayModeController::ruleType = RuleType::EightBall;
}

// What the app set before the match reaches the disk as the scene root wakes.
TEST(MatchSetUp, TheSceneRootSavesThePreferencesAsItWakes) {
    EngineTest::TempDir temp;
    Engine::AppPaths::SetDataPath(temp.path());
    Engine::PlayerPrefs::Reload();
    Engine::PlayerPrefs::SetString("probe", "set before the match");
    ASSERT_FALSE(std::filesystem::exists(temp.path() / "PlayerPrefs.json"));
    {
        auto scene = SceneOf(Voru::Core::Rule::PlayMode::PlayerAI, Voru::Core::Rule::RuleType::EightBall);
        Engine::PlayerPrefs::Reload(); // read back from the file alone
        EXPECT_EQ(Engine::PlayerPrefs::GetString("probe"), "set before the match");
    }
    Engine::AppPaths::Reset();
    Engine::PlayerPrefs::Reload();
}

// The views are copies of the scene's templates under the ball root, one per ball, each
// with its id, number, shadow and highlight roots and live ball; the cue ball's carries
// its marker onto the cloth. The templates stay asleep.
TEST_F(MatchWiring, TheBallViewsAreCopiesOfTheTemplates) {
    using P = Voru::Core::Physics::PhysicsStaticParams;
    GameManager& root = scene.Root();
    ASSERT_EQ(root.ballObjects.size(), 16u);
    ASSERT_EQ(root.ballViews.size(), 16u);
    EXPECT_EQ(scene.Views(), root.ballViews);
    for (int i = 0; i < 16; ++i) {
        const auto id = static_cast<size_t>(i);
        BallVoru::Mechanics::Ball* view = root.ballViews[id];
        EXPECT_NE(view, root.ballObjects[id].Get()) << i;
        EXPECT_FALSE(root.ballObjects[id]->gameObject()->activeInHierarchy()) << i;
        EXPECT_TRUE(view->gameObject()->activeInHierarchy()) << i;
        EXPECT_EQ(view->transform().parent(), root.GetBallsRoot()) << i;
        EXPECT_EQ(view->id, i);
        EXPECT_EQ(view->ballNumber, i);
        EXPECT_EQ(view->listener, scene.Playback().ballsListener[id].get()) << i;
        EXPECT_EQ(view->shadowRoot, &root.shadowRoot->transform()) << i;
        EXPECT_EQ(view->highlightRoot, &root.highlightRoot->transform()) << i;
        EXPECT_EQ(view->transform().Find("QuadAreaMarker") != nullptr, i == 0) << i;
    }
    EXPECT_EQ(root.ballViews[0]->transform().Find("QuadAreaMarker")->localPosition().y,
              -(P::BallRadius / P::BallRadiusScale - 0.001f));
}

namespace {

// Script answers for the ball counts and the barrier template's name.
struct ScriptAnswers {
    ScriptAnswers(int common, int barriers, std::optional<std::string> barrierName) {
        MatchScriptCalls::NumberCaller = [common, barriers](const std::string& name) -> std::optional<double> {
            return name == "GameLogicManager.ResetBallNumber" ? common : barriers;
        };
        MatchScriptCalls::TextCaller = [barrierName](const std::string& name) {
            return name == "GameLogicManager.GetBarrierBallName" ? barrierName : std::nullopt;
        };
    }
    ~ScriptAnswers() {
        MatchScriptCalls::NumberCaller = nullptr;
        MatchScriptCalls::TextCaller = nullptr;
        Voru::Core::Rule::PlayModeController::ruleType = Voru::Core::Rule::RuleType::EightBall;
    }
    ScriptAnswers(const ScriptAnswers&) = delete;
    ScriptAnswers& operator=(const ScriptAnswers&) = delete;
};

} // namespace

// Barrier balls are copies of the template the scripts name, loaded from its prefab
// path, numbered -1 behind the common balls; without barrier balls nothing is loaded. A
// template that does not load is an error naming its path, and there is no match.
TEST(MatchSetUp, BarrierBallsComeFromTheTemplateTheScriptsName) {
    using Voru::Core::Rule::PlayMode;
    using Voru::Core::Rule::RuleType;
    const std::string folder(GameManager::BarrierBallFolder);
    {
        ScriptAnswers answers(12, 3, std::nullopt); // no name: the default template
        auto scene = SceneOf(PlayMode::PlayerAI, RuleType::StarChallenge);
        const auto& views = scene->Root().ballViews;
        ASSERT_EQ(views.size(), 15u);
        for (size_t i = 12; i < 15; ++i) {
            EXPECT_EQ(views[i]->ballNumber, -1) << i;
            EXPECT_EQ(views[i]->id, static_cast<int>(i));
            EXPECT_EQ(views[i]->transform().parent(), scene->Root().GetBallsRoot()) << i;
            EXPECT_EQ(views[i]->listener, scene->Playback().ballsListener[i].get()) << i;
        }
    }
    {
        ScriptAnswers answers(16, 0, "Ball_Missing"); // no barrier balls: the name is not loaded
        EXPECT_EQ(SceneOf(PlayMode::PlayerAI, RuleType::StarChallenge)->Root().ballViews.size(), 16u);
    }
    ScriptAnswers answers(12, 2, "Ball_Missing");
    try {
        SceneOf(PlayMode::PlayerAI, RuleType::StarChallenge);
        ADD_FAILURE() << "a match without its barrier template";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(folder + "Ball_Missing did not load"), std::string::npos) << e.what();
    }
    EXPECT_EQ(GameManager::Instance(), nullptr) << "the scene is gone";
}

// At its first frame the scene root tells the scripts it is awake, starts the first
// round with the rack sound where the match runs its own rounds, then says it started.
TEST(MatchSetUp, TheFirstFrameStartsTheFirstRoundByPlayMode) {
    using Voru::Core::Rule::PlayMode;
    std::vector<std::string> log;
    MatchScriptCalls::Caller = [&log](const std::string& name) {
        log.push_back(name);
        return true;
    };
    MatchSounds::Player = [&log](const std::string& name) { log.push_back("sound " + name); };
    for (const auto& [mode, ownRounds] : {std::pair{PlayMode::PlayerAI, true},
                                          {PlayMode::Replay, true},
                                          {PlayMode::Custom, false},
                                          {PlayMode::OnLine, false},
                                          {PlayMode::AiOnline, false}}) {
        auto scene = SceneOf(mode, Voru::Core::Rule::RuleType::EightBall);
        const int round = scene->Game().GameLogic->RoundId;
        log.clear();
        Engine::Runtime::RunFrame(1.0f / 60.0f);
        std::vector<std::string> want{"GameLogicManager.OnAwake", "GameLogicManager.OnStart"};
        if (ownRounds) {
            want.insert(want.begin() + 1, "sound sfx_rack");
        }
        EXPECT_EQ(log, want) << static_cast<int>(mode);
        EXPECT_EQ(scene->Game().GameLogic->RoundId, round + (mode == PlayMode::PlayerAI ? 1 : 0))
            << static_cast<int>(mode);
    }
    MatchScriptCalls::Caller = nullptr;
    MatchSounds::Player = nullptr;
    Voru::Core::Rule::PlayModeController::playMode = PlayMode::PlayerAI;
}

namespace {

TEST_F(MatchWiring, TheEditorOverlayOutlinesThePhysicsAreaWithItsFirstSegmentRed) {
    const std::vector<float3>& area = Game().TableDataController_->PhysicsTableArea;
    ASSERT_GE(area.size(), 3u);
    Engine::Gizmos::Repaint();
    std::vector<Engine::GizmoShape> lines;
    for (const Engine::GizmoShape& s : Engine::Gizmos::Recorded())
        if (s.kind == Engine::GizmoShape::Kind::Line)
            lines.push_back(s);
    ASSERT_EQ(lines.size(), area.size()); // each point to the next, and the closing line
    EXPECT_EQ(lines[0].color, (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(lines[1].color, (Engine::Color{1, 1, 1, 1}));
    for (size_t i = 0; i < area.size(); ++i) {
        EXPECT_EQ(lines[i].a, area[i]);
        EXPECT_EQ(lines[i].b, area[(i + 1) % area.size()]);
    }
}

} // namespace
