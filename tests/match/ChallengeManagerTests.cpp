// The nine-ball and challenge managers: the nine-ball diamond, the star layout from the
// scripts, which balls are no target for each, and the managers on a set-up match.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ai/IAIListener.h"
#include "ai/LuckyBoomAI.h"
#include "ai/NineBallAI.h"
#include "ai/StarChallengeAI.h"
#include "match/GameManager.h"
#include "match/LuckyBoomChallengeGameManager.h"
#include "match/NineBallVoruGameManager.h"
#include "match/StarChallengeGameManager.h"
#include "physics/BallListener.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "playback/PhysicsManager.h"
#include "rules/LuckyBoomChallengeGameLogic.h"
#include "rules/NineBallGameLogic.h"
#include "rules/PlayModeController.h"
#include "scenes/BreakScene.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"

using Engine::float2;
using Voru::Core::Physics::BallListener;
using Voru::Core::Physics::BallType;

namespace {

// Index 0 of the rack is the apex and index 4 the centre, slot {2, 0} of the diamond below.
// Sorting shows that the seven free places neither repeat nor drop a ball, whatever the seed.
TEST(NineBallRack, ApexOneCentreNineTheRestOnceEach) {
    NineBallVoruGameManager game;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Engine::Random::InitState(seed);
        const std::vector<int> rack = game.GenerateRamdomBallArray();
        ASSERT_EQ(rack.size(), 9u);
        EXPECT_EQ(rack[0], 1);
        EXPECT_EQ(rack[4], 9);
        std::vector<int> sorted = rack;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "seed " << seed;
    }
    // Slots are pairs of row and sideways step. Neighbours in a row are 2 apart, so the rows of 1,
    // 2, 3, 2 and 1 balls interlock.
    const std::vector<float2> diamond(NineBallVoruGameManager::DiamondSlots, NineBallVoruGameManager::DiamondSlots + 9);
    EXPECT_EQ(diamond,
              (std::vector<float2>{{0, 0}, {1, -1}, {1, 1}, {2, -2}, {2, 0}, {2, 2}, {3, -1}, {3, 1}, {4, 0}}));
}

using Layout = StarChallengeGameManager::Layout;
using Entry = StarChallengeGameManager::LayoutEntry;

TEST(StarLayout, SlotsFromTheScriptsLayout) {
    const std::vector<float2> triangle(BaseVoruGameManager::RackSlots, BaseVoruGameManager::RackSlots + 10);
    // A missing layout and an empty one must act alike: ten slots of the usual triangle, then zero
    // offsets up to the fixed length of 15.
    for (const std::optional<Layout>& none : {std::optional<Layout>{}, std::optional<Layout>{Layout{}}}) {
        const auto slots = StarChallengeGameManager::LayoutSlots(none);
        ASSERT_EQ(slots.size(), 15u);
        EXPECT_EQ(std::vector<float2>(slots.begin(), slots.begin() + 10), triangle) << "missing or empty: the triangle";
        EXPECT_EQ(slots[10], float2{});
        EXPECT_EQ(slots[14], float2{});
    }

    Engine::Debug::Capture log;
    // Coordinates arrive as text. Surrounding spaces and a plus sign are accepted, but one bad
    // coordinate zeroes the whole entry: "1.5" with "2" gives {0, 0} and not {0, 2}.
    const Layout given{Entry{"2", "-3"}, std::nullopt, Entry{" 4 ", "+1"}, Entry{"1.5", "2"}, Entry{"x", "0"}};
    const auto slots = StarChallengeGameManager::LayoutSlots(given);
    EXPECT_EQ(slots[0], (float2{2, -3}));
    EXPECT_EQ(slots[1], float2{}) << "an entry that is no table";
    EXPECT_EQ(slots[2], (float2{4, 1}));
    EXPECT_EQ(slots[3], float2{}) << "not a whole number";
    EXPECT_EQ(slots[4], float2{});
    EXPECT_EQ(slots[5], float2{}) << "past the list";
    // Messages count entries from 1, so index 3 is reported as entry 4. The entry that is no table
    // adds no error, which is why the total is 2.
    EXPECT_TRUE(log.Contains("entry 4: \"1.5\" is not a whole number"));
    EXPECT_TRUE(log.Contains("entry 5: \"x\" is not a whole number"));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);

    Layout sixteen;
    for (int k = 0; k < 16; ++k) {
        sixteen.push_back(Entry{std::to_string(k), std::to_string(-k)});
    }
    // Drops the two earlier errors so that the next check sees only this call's message. Slot 14
    // still comes from the layout; the sixteenth entry is the one left out.
    log.Clear();
    const auto first15 = StarChallengeGameManager::LayoutSlots(sixteen);
    ASSERT_EQ(first15.size(), 15u);
    EXPECT_EQ(first15[14], (float2{14, -14}));
    EXPECT_TRUE(log.Contains("gave 16 entries; the first 15 are used"));
}

TEST(StarLayout, EveryObjectBallShuffledBarriersIncluded) {
    StarChallengeGameManager game;
    // The count comes from the size of the list, less the cue ball, so null entries are enough to
    // stand for the balls.
    game.balls.assign(12, nullptr); // eleven object balls (no views: the scene's balls count)
    Engine::Random::InitState(5);
    std::vector<int> order = game.GenerateRamdomBallArray();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    game.InitStartBallParamsArray();
    // The offsets leave the cue ball out and are indexed by id - 1, while the positions keep a
    // place for it and are indexed by id: 11 against 12.
    EXPECT_EQ(game._delta.size(), 11u);
    EXPECT_EQ(game._positions.size(), 12u);
}

// FindException answers true for a ball the player may not aim at. The two challenges decide by
// ball type alone, while nine-ball also needs the state of its rules to know which ball is next.
TEST(NoTarget, CueAndBarrierBallsAlwaysNineBallAllButTheTarget) {
    BallListener cue, barrier, three, five;
    cue.Type = BallType::Cue;
    barrier.Type = BallType::Barrier;
    three.Type = five.Type = BallType::Common;
    cue.ID = 0;
    barrier.ID = 10;
    three.ID = 3;
    five.ID = 5;

    LuckyBoomChallengeGameManager lucky;
    StarChallengeGameManager star;
    NineBallVoruGameManager nine;
    // The rules object has to exist before it is cast. The reference cast throws if the manager
    // made another rule type, so a wrong one can't go unnoticed.
    nine.InitGameLogic();
    auto& rules = dynamic_cast<Voru::Core::Rule::NineBallGameLogic&>(*nine.GameLogic);
    // Ten entries let the id serve as the index, with slot 0 left for the cue ball.
    rules.BallsState.resize(10);
    for (size_t id = 1; id < 10; ++id) {
        rules.BallsState[id].Type = BallType::Common;
        rules.BallsState[id].InPocket = id < 3 ? 2 : -1; // 1 and 2 are down: the 3 is the target
    }
    struct Case {
        const BallListener* ball;
        bool luckyOrStar, nineBall;
    };
    // The 5 separates the modes: it is a fair target in both challenges, but not in nine-ball
    // while the 3 is still up.
    for (const Case& c :
         {Case{&cue, true, true}, Case{&barrier, true, true}, Case{&three, false, false}, Case{&five, false, true}}) {
        EXPECT_EQ(lucky.FindException(*c.ball), c.luckyOrStar) << c.ball->ID;
        EXPECT_EQ(star.FindException(*c.ball), c.luckyOrStar) << c.ball->ID;
        EXPECT_EQ(nine.FindException(*c.ball), c.nineBall) << c.ball->ID;
    }
}

// The managers on a set-up match of their rule type.
class OnTheTable : public ::testing::Test {
protected:
    // The scene goes first, while the hook and the rule type it was built with are still in place.
    // Both are static, so they are then reset to keep them out of later tests.
    ~OnTheTable() override {
        scene.reset();
        StarChallengeGameManager::GetStartBallPos = nullptr;
        Voru::Core::Rule::PlayModeController::ruleType = Voru::Core::Rule::RuleType::EightBall;
    }
    // Builds a whole match with a fixed rack seed. A second call replaces the scene, and the new
    // one is built before the old one is destroyed; references taken from the earlier match are
    // dead afterwards.
    BaseVoruGameManager& Start(Voru::Core::Rule::RuleType rule) {
        Voru::App::SceneSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        s.rackSeed = 4;
        s.ruleType = rule;
        scene = std::make_unique<Voru::App::BreakScene>(s);
        return scene->Game();
    }
    // Ids double as indices, and the id is not checked, so it must belong to a ball of the current
    // mode.
    BallListener& Live(int id) { return *scene->Playback().ballsListener[static_cast<size_t>(id)]; }
    std::unique_ptr<Voru::App::BreakScene> scene;
};

TEST_F(OnTheTable, TheNineBallDiamond) {
    auto& game = dynamic_cast<NineBallVoruGameManager&>(Start(Voru::Core::Rule::RuleType::NineBall));
    ASSERT_EQ(scene->Playback().ballsListener.size(), 10u);
    ASSERT_EQ(BaseVoruGameManager::BallOrder.size(), 9u);
    EXPECT_EQ(BaseVoruGameManager::BallOrder[0], 1);
    EXPECT_EQ(BaseVoruGameManager::BallOrder[4], 9);
    EXPECT_EQ(game._delta.size(), 9u);
    EXPECT_EQ(game._delta[0], float2{}) << "the 1 on the apex";
    // Offsets are stored by ball and not by slot: ball 9 sits at index 8 and carries the offset of
    // slot 4.
    EXPECT_EQ(game._delta[8], (float2{2, 0})) << "the 9 in the centre";
    // The views truncate their place once more: within one unit of the rack place.
    const auto near = [](Engine::float3 a, Engine::float3 b) { return Engine::length(a - b) < 2e-5f; };
    for (int id = 1; id < 10; ++id) {
        EXPECT_TRUE(near(Live(id).PhysicsPosition, game._positions[static_cast<size_t>(id)])) << id;
        EXPECT_EQ(Live(id).Type, BallType::Common);
    }
    EXPECT_NEAR(Live(1).PhysicsPosition.x, game.TableDataController_->FootSpot.x, 2e-5f);

    // The scripts' reset of the 9 puts the match simulator's 9 back when the rules ask.
    auto& sim = *game.PhysicsPredictionManager();
    BallListener& nine = *sim.ballsListener[9];
    // Sets up a lost 9 by hand: out of play, with the simulator's rules asking for it back. The
    // simulator has its own balls, so the table's 9 is not what is checked.
    nine.ballIsOut = true;
    sim.gameState().ResetBlackBall = true;
    game.ResetNineBall();
    EXPECT_FALSE(nine.ballIsOut);
    BallListener& eight = *sim.ballsListener[8];
    eight.ballIsOut = true;
    game.ResetBlackBall(); // the eight-ball slot keeps the 8
    EXPECT_FALSE(eight.ballIsOut);

    // The match and its simulator each hold a rules object. The setting must reach both, or
    // predicted shots would be judged by other rules than real ones.
    game.SetFoulNineBallMode(0);
    const auto& rules = dynamic_cast<Voru::Core::Rule::NineBallGameLogic&>(*game.GameLogic);
    const auto& simRules = dynamic_cast<Voru::Core::Rule::NineBallGameLogic&>(*sim.gameLogic);
    EXPECT_EQ(rules.IsFoulNineEndGame, 0);
    EXPECT_EQ(simRules.IsFoulNineEndGame, 0);
    EXPECT_THROW(game.SetShotType({"x"}), std::invalid_argument);
}

TEST_F(OnTheTable, TheLuckyAndBoomBallsOnTheMatchAndItsSimulator) {
    auto& game = dynamic_cast<LuckyBoomChallengeGameManager&>(Start(Voru::Core::Rule::RuleType::LuckyBoomChallenge));
    // One call has to set both balls on the match's rules and on the simulator's separate copy.
    game.SetLuckyBoomBall(3, 11);
    using Lucky = Voru::Core::Rule::LuckyBoomChallengeGameLogic;
    const auto& match = dynamic_cast<Lucky&>(*game.GameLogic);
    const auto& sim = dynamic_cast<Lucky&>(*game.PhysicsPredictionManager()->gameLogic);
    EXPECT_EQ(match.LuckyBallId, 3);
    EXPECT_EQ(match.BoomBallId, 11);
    EXPECT_EQ(sim.LuckyBallId, 3);
    EXPECT_EQ(sim.BoomBallId, 11);
    EXPECT_TRUE(game.FindException(Live(0)));
    EXPECT_FALSE(game.FindException(Live(7)));
}

TEST_F(OnTheTable, TheStarLayoutFromTheScripts) {
    // Set before Start, because the layout is read while the scene is being built. Two places are
    // given and the third is explicitly empty.
    StarChallengeGameManager::GetStartBallPos = [] {
        return std::optional<Layout>{Layout{Entry{"1", "1"}, Entry{"3", "-3"}, std::nullopt}};
    };
    auto& game = Start(Voru::Core::Rule::RuleType::StarChallenge);
    ASSERT_NE(dynamic_cast<StarChallengeGameManager*>(&game), nullptr);
    const size_t balls = scene->Playback().ballsListener.size();
    ASSERT_EQ(balls, 11u) << "no ResetBallNumber script: 11 balls";
    const auto& order = BaseVoruGameManager::BallOrder;
    ASSERT_EQ(order.size(), 10u);
    // The shuffled order says which ball takes which slot. If order[0] were 7, the offset {1, 1}
    // would be at _delta[6] and the place at _positions[7].
    EXPECT_EQ(game._delta[static_cast<size_t>(order[0] - 1)], (float2{1, 1}));
    EXPECT_EQ(game._delta[static_cast<size_t>(order[1] - 1)], (float2{3, -3}));
    const auto near = [](Engine::float3 a, Engine::float3 b) { return Engine::length(a - b) < 2e-5f; };
    const Engine::float3 foot = game.TableDataController_->FootSpot;
    // Starts at 2, the empty entry, and runs on past the end of the list: both kinds get a zero
    // offset, so these eight balls share the foot spot.
    for (size_t i = 2; i < order.size(); ++i) {
        EXPECT_EQ(game._delta[static_cast<size_t>(order[i] - 1)], float2{}) << "past the layout: the foot spot";
        EXPECT_TRUE(near(Live(order[i]).PhysicsPosition, {foot.x, 0, foot.z}));
    }
    EXPECT_TRUE(near(Live(order[0]).PhysicsPosition, game._positions[static_cast<size_t>(order[0])]));
}

// Counts the tasks a player starts; runs none.
struct Tasks : Voru::Core::AI::IAIListener {
    // Static because the manager creates its listeners through the factory and the test holds no
    // pointer to them.
    static inline int started = 0;
    // Drops the routine unrun and returns an empty handle, so a started player is counted but
    // makes no shot.
    Engine::Coroutine StartTask(Engine::Routine) override {
        ++started;
        return {};
    }
    void StopTask(Engine::Coroutine) override {}
    void OnAIShot() override {}
    void TwoAiBattleCalcResult(float, float, float, float, float, float, float, std::int64_t) override {}
};

TEST_F(OnTheTable, ThePlayersOfEachModeAndNoOpponentInTheChallenges) {
    using Voru::Core::Rule::PlayMode;
    using Voru::Core::Rule::RuleType;
    BaseVoruGameManager::AIListenerFactory = [] { return std::make_unique<Tasks>(); };
    // A local guard, because a failed ASSERT returns from the test early and the static factory
    // and play mode must be reset then as well.
    struct Restore {
        ~Restore() {
            BaseVoruGameManager::AIListenerFactory = nullptr;
            Voru::Core::Rule::PlayModeController::playMode = PlayMode::PlayerAI;
        }
    } restore;
    auto& nine = Start(RuleType::NineBall);
    nine.InitAI();
    EXPECT_NE(dynamic_cast<Voru::Core::AI::NineBallAI*>(nine.AiManager.get()), nullptr);
    EXPECT_NE(dynamic_cast<Voru::Core::AI::NineBallAI*>(nine.AutoAimAI.get()), nullptr);

    // Each pass starts a new match, which ends the one before; the nine-ball reference above is
    // not used past this point.
    for (RuleType rule : {RuleType::LuckyBoomChallenge, RuleType::StarChallenge}) {
        auto& game = Start(rule);
        game.InitAI();
        // The challenges are played alone, so only the helper that aims for the player is made, of
        // the type that fits the mode.
        EXPECT_EQ(game.AiManager, nullptr) << "no opponent";
        ASSERT_NE(game.AutoAimAI, nullptr);
        EXPECT_EQ(dynamic_cast<Voru::Core::AI::LuckyBoomAI*>(game.AutoAimAI.get()) != nullptr,
                  rule == RuleType::LuckyBoomChallenge);
        EXPECT_EQ(dynamic_cast<Voru::Core::AI::StarChallengeAI*>(game.AutoAimAI.get()) != nullptr,
                  rule == RuleType::StarChallenge);
        for (PlayMode mode :
             {PlayMode::PlayerAI, PlayMode::OnLine, PlayMode::Replay, PlayMode::AiOnline, PlayMode::Custom}) {
            Voru::Core::Rule::PlayModeController::playMode = mode;
            // Cleared after InitAI and for each mode, so that only the two calls below can count.
            // Both must do nothing when there is no opponent, whatever the play mode.
            Tasks::started = 0;
            game.StartCalculateAi();
            game.AllowStartAiShot();
            EXPECT_EQ(Tasks::started, 0) << static_cast<int>(mode);
        }
        // Puts the default mode back before the next pass builds its scene.
        Voru::Core::Rule::PlayModeController::playMode = PlayMode::PlayerAI;
    }
}

} // namespace
