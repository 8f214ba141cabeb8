// The opponents of a match: the computer player and the auto-aim solver made by the
// set-up over the match's table, simulators and rules, started, allowed to shoot and
// shut down by the match manager.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/AIBase.h"
#include "ai/IAIListener.h"
#include "ai/TutorialEightBallAI.h"
#include "match/EightBallVoruGameManager.h"
#include "physics/PhysicsStaticParams.h"
#include "rules/BaseGameLogic.h"
#include "rules/PlayModeController.h"
#include "scenes/BreakScene.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"

using namespace Voru::App;
using Voru::Core::AI::AIBase;
using Voru::Core::Rule::PlayMode;
using Voru::Core::Rule::PlayModeController;

namespace {

// Counts the tasks an opponent starts; runs none of them (no search is played out).
class CountingListener : public Voru::Core::AI::IAIListener {
public:
    static inline std::vector<CountingListener*> made;
    int started = 0;
    int stopped = 0;
    CountingListener() { made.push_back(this); }
    Engine::Coroutine StartTask(Engine::Routine) override {
        ++started;
        return {};
    }
    void StopTask(Engine::Coroutine) override { ++stopped; }
    void OnAIShot() override {}
    void TwoAiBattleCalcResult(float, float, float, float, float, float, float, std::int64_t) override {}
};

class MatchOpponents : public ::testing::Test {
protected:
    MatchOpponents() {
        CountingListener::made.clear();
        BaseVoruGameManager::AIListenerFactory = [] { return std::make_unique<CountingListener>(); };
    }
    ~MatchOpponents() override {
        BaseVoruGameManager::AIListenerFactory = nullptr;
        PlayModeController::playMode = PlayMode::PlayerAI;
        Voru::Core::Rule::BaseGameLogic::AutoAimSwitch = false;
    }
    static std::unique_ptr<BreakScene> Scene(PlayMode mode) {
        SceneSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        s.playMode = mode;
        return std::make_unique<BreakScene>(s);
    }
    static EightBallVoruGameManager& Eight(BreakScene& scene) {
        return dynamic_cast<EightBallVoruGameManager&>(scene.Game());
    }
};

// Each opponent has a listener of its own and the match's table, simulators and rules;
// the auto-aim solver is player 0, the opponent player 1, initialised only against the
// computer (PlayerAI).
TEST_F(MatchOpponents, TheSetUpMakesBothOverTheMatchAndInitialisesThemByPlayMode) {
    for (PlayMode mode : {PlayMode::PlayerAI, PlayMode::Custom, PlayMode::AiOnline}) {
        CountingListener::made.clear();
        auto scene = Scene(mode);
        BaseVoruGameManager& game = scene->Game();
        ASSERT_NE(game.AiManager, nullptr);
        ASSERT_NE(game.AutoAimAI, nullptr);
        ASSERT_EQ(CountingListener::made.size(), 2u);
        EXPECT_NE(game.AiManager->_listener, game.AutoAimAI->_listener);
        for (AIBase* ai : {game.AiManager.get(), game.AutoAimAI.get()}) {
            EXPECT_EQ(ai->_tableData, game.TableDataController_.get());
            // The evaluation simulator, and the match simulator whose table it copies.
            EXPECT_EQ(ai->_physicsPredictionManager, game.PhysicsPredictionAi());
            EXPECT_EQ(ai->_currentTableManager, game.PhysicsPredictionManager());
            EXPECT_EQ(ai->_tableGameLogic, game.GameLogic.get());
        }
        EXPECT_EQ(game.AutoAimAI->PlayerId, 0);
        EXPECT_TRUE(game.AutoAimAI->isAutoAim);
        EXPECT_EQ(game.AiManager->PlayerId, 1);
        const bool initialised = game.AiManager->AI_MaxPower != 0.0f;
        EXPECT_EQ(initialised, mode == PlayMode::PlayerAI) << static_cast<int>(mode);
    }
}

// Without a listener the match has no opponents, and the opponent operations do nothing.
TEST_F(MatchOpponents, WithoutAListenerThereAreNone) {
    BaseVoruGameManager::AIListenerFactory = nullptr;
    auto scene = Scene(PlayMode::PlayerAI);
    EightBallVoruGameManager& game = Eight(*scene);
    EXPECT_EQ(game.AiManager, nullptr);
    EXPECT_EQ(game.AutoAimAI, nullptr);
    EXPECT_NE(game.PhysicsPredictionAi()->_gameManager, nullptr) << "the evaluation simulator is initialised";
    game.StartCalculateAi();
    game.AllowStartAiShot();
    game.StartCalculateAutoAim();
    game.StartCalculateAiAndAutoAim();
    game.OnUpdate(0.1f);
}

// The opponent searches once per shot, may then shoot; the auto-aim solver searches on
// demand; disabling stops both and drops them with the playback link.
TEST_F(MatchOpponents, SearchesShotsAndShutDown) {
    auto scene = Scene(PlayMode::PlayerAI);
    EightBallVoruGameManager& game = Eight(*scene);
    CountingListener& opponent = *CountingListener::made[0];
    CountingListener& assistant = *CountingListener::made[1];
    game.StartCalculateAi();
    game.StartCalculateAi();
    EXPECT_EQ(opponent.started, 1) << "a second start while the shot is searched does nothing";
    EXPECT_TRUE(game.AiManager->HasCalculateAI);
    game.AllowStartAiShot();
    EXPECT_TRUE(game.AiManager->IsAITurn);
    game.StartCalculateAutoAim();
    EXPECT_EQ(assistant.started, 1);

    game.OnDisable();
    EXPECT_EQ(game.AiManager, nullptr);
    EXPECT_EQ(game.AutoAimAI, nullptr);
    EXPECT_EQ(game.PhysicsManager_, nullptr);
    game.StartCalculateAi();
    game.OnUpdate(0.1f);
}

// Against the computer (PlayerAI, AiOnline) the opponent searches ahead when the
// simulated shot gives it the table; unless in Replay or with auto-aim off, the auto-aim
// solver searches player 0's next shot.
TEST_F(MatchOpponents, SearchesAheadByTheSimulatedOutcome) {
    struct Case {
        PlayMode mode;
        bool autoAim;
        bool opponentMayAct;
        bool assistantMayAct;
    };
    const Case cases[] = {
        {PlayMode::PlayerAI, true, true, true},
        {PlayMode::AiOnline, false, true, false},
        {PlayMode::Custom, true, false, true},
        {PlayMode::Replay, true, false, false},
    };
    for (const Case& c : cases) {
        for (int turn : {0, 1}) {
            CountingListener::made.clear();
            auto scene = Scene(c.mode);
            EightBallVoruGameManager& game = Eight(*scene);
            Voru::Core::Rule::BaseGameLogic::AutoAimSwitch = c.autoAim;
            game.SetTurn(turn);
            game.PhysicsPredictionManager()->gameLogic->SetTurn(turn);
            const bool myTurnNext = game.PhysicsPredictionManager()->MyTurnNext();
            game.StartCalculateAiAndAutoAim();
            const int mode = static_cast<int>(c.mode);
            EXPECT_EQ(CountingListener::made[0]->started, c.opponentMayAct && !myTurnNext ? 1 : 0) << mode << turn;
            EXPECT_EQ(CountingListener::made[1]->started, c.assistantMayAct && myTurnNext ? 1 : 0) << mode << turn;
        }
    }
}

// The tutorial's solver takes the auto-aim solver's place, initialised as player 0.
TEST_F(MatchOpponents, TheTutorialAutoAimReplacesTheSolver) {
    auto scene = Scene(PlayMode::PlayerAI);
    EightBallVoruGameManager& game = Eight(*scene);
    const AIBase* before = game.AutoAimAI.get();
    game.InitTutorialAutoAim();
    ASSERT_NE(game.AutoAimAI.get(), before);
    EXPECT_NE(dynamic_cast<Voru::Core::AI::TutorialEightBallAI*>(game.AutoAimAI.get()), nullptr);
    EXPECT_EQ(game.AutoAimAI->PlayerId, 0);
    EXPECT_TRUE(game.AutoAimAI->isAutoAim);
}

} // namespace
