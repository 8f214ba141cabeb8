// Combination shots through one intermediate ball and kicks off one cushion, alone and
// in whole decisions of the eight-ball opponent.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SolverTable.h"
#include "ai/AutoAimSolver.h"
#include "ai/EdgeAimSolver.h"
#include "ai/EightBallAI.h"
#include "ai/GameDebugUtils.h"
#include "ai/MagicAimSolver.h"
#include "ai/NineBallAI.h"
#include "ai/ShotGrid.h"
#include "physics/BallListener.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "rules/EightBallGameState.h"
#include "rules/PlayModeController.h"

using Engine::float3;
using Voru::Core::AI::AIBase;
using Voru::Core::AI::EdgeAimSolver;
using Voru::Core::AI::EightBallAI;
using Voru::Core::AI::MagicAimSolver;
using Voru::Core::Physics::BallListener;
using Voru::Core::Rule::PlayModeController;
using Voru::Test::CountingTable;
using Voru::Test::ScoreLines;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

class ComboKick : public ::testing::Test {
protected:
    ComboKick() { row.deviation = 10; } // no aiming or power error
    ~ComboKick() override { AIBase::EnableScoreLog = false; }

    // The ball `potted` in front of corner pocket 0 with the ball `via` behind it on the
    // line into the pocket and the cue ball behind both: neither is a direct pot, the
    // cue ball -> via -> potted combination is. A far ball `far` besides.
    void Combination(int potted = 9, int via = 10, int far = 1, std::vector<std::pair<int, float3>> extra = {}) {
        const float3 A = table.scene.Table().PocketListeners[0].P24CenterPoint3;
        const float3 dir = Engine::normalizesafe(float3{-1.0f, 0.0f, 1.0f});
        pottedPos = A + dir * 0.25f;
        const float3 behind = pottedPos + dir * (2.0f * P::BallRadius + 0.15f);
        cue = behind + dir * 0.3f;
        std::vector<std::pair<int, float3>> layout = {
            {0, cue}, {potted, pottedPos}, {via, behind}, {far, {-0.9f, 0.0f, 0.4f}}};
        layout.insert(layout.end(), extra.begin(), extra.end());
        table.Place(layout, true);
    }
    // The opponent's 9 behind a solid on the line from the cue ball: no direct hit.
    void Snooker() {
        cue = {-0.9f, 0.0f, 0.2f};
        table.Place({{0, cue}, {1, {-0.5f, 0.0f, 0.2f}}, {9, {-0.1f, 0.0f, 0.2f}}, {2, {0.6f, 0.0f, -0.4f}}}, true);
    }
    template <class T = EightBallAI>
    std::unique_ptr<T> Player(bool search = true) {
        auto p = table.Make<T>(row);
        p->SetSpecialScoreProbabilty(100.0f, 100.0f, 100.0f, 100.0f, 100.0f, -50.0f);
        if (search) {
            CountingTable::ReadyForSearch(*p, cue);
        }
        return p;
    }
    BallListener* Live(int id) { return table.Live(id); }
    void StartScoreLog() {
        AIBase::EnableScoreLog = true;
        Voru::Core::Logger::GameDebugUtils::ClearContent("AIScore");
    }

    CountingTable table;
    Voru::Core::AI::AIParamModel row = Voru::App::DefaultRow();
    float3 cue, pottedPos;
};

} // namespace

TEST_F(ComboKick, MagicAimIsGatedByProbabilityAndGroups) {
    Combination();
    auto p = Player();
    const int evaluated = AIBase::TestEvaluateCount;
    p->ComboShotProbability = 0.0f;
    MagicAimSolver solver(*p);
    table.Run(solver.Solve());
    EXPECT_EQ(AIBase::TestEvaluateCount, evaluated);
    p->ComboShotProbability = 100.0f;
    table.Run(solver.Solve());
    EXPECT_GT(AIBase::TestEvaluateCount, evaluated);

    // Eight-ball before the groups: nothing.
    table.manager->gameState().playersHasBallType = false;
    const int later = AIBase::TestEvaluateCount;
    table.Run(solver.Solve());
    EXPECT_EQ(AIBase::TestEvaluateCount, later);
}

TEST_F(ComboKick, MagicAimGridHasSpinOnlyWithGroups) {
    Combination();
    auto p = Player();
    MagicAimSolver solver(*p);
    StartScoreLog();
    table.Run(solver.CalculateMaxScore(Live(9), table.scene.Table().PocketListeners[0]));
    const auto grid = Voru::Core::AI::ShotGrid::VariantCounts(*p);
    auto lines = ScoreLines();
    ASSERT_EQ(static_cast<int>(lines.size()), grid.powers * (grid.spins + 1));
    for (const auto& l : lines) {
        EXPECT_EQ(l.ballId, 9);
        EXPECT_EQ(l.pocketId, 0);
    }
    // Nine-ball has no groups: only centre hits, one per power level; the intermediate
    // ball is the first target (the lowest, 2).
    PlayModeController::ruleType = Voru::Core::Rule::RuleType::NineBall;
    Combination(9, 2, 12);
    table.manager->gameState().playersHasBallType = false;
    auto nine = Player<Voru::Core::AI::NineBallAI>();
    ASSERT_EQ(nine->targetList.front()->ID, 2);
    MagicAimSolver nineSolver(*nine);
    StartScoreLog();
    table.Run(nineSolver.CalculateMaxScore(Live(9), table.scene.Table().PocketListeners[0]));
    lines = ScoreLines();
    ASSERT_EQ(static_cast<int>(lines.size()), Voru::Core::AI::ShotGrid::VariantCounts(*nine).powers);
    for (const auto& l : lines) {
        EXPECT_EQ(l.tipX, 0.0f);
        EXPECT_EQ(l.tipY, 0.0f);
        EXPECT_EQ(l.ballId, 9);
    }
}

TEST_F(ComboKick, MagicAimPairEndsAtTheFirstFailingIntermediateBall) {
    // Through the 11 alone the pair (9, pocket 0) is a combination.
    Combination(9, 11);
    auto p = Player();
    MagicAimSolver solver(*p);
    StartScoreLog();
    table.Run(solver.CalculateMaxScore(Live(9), table.scene.Table().PocketListeners[0]));
    ASSERT_FALSE(ScoreLines().empty());

    // A 10, tried before the 11, beside the 9 on the pocket side of its ghost point: the
    // pair ends there and never tries the 11.
    const float3 toPocket = Engine::normalizesafe(float3{1.0f, 0.0f, -1.0f});
    const float3 across = Engine::normalizesafe(float3{1.0f, 0.0f, 1.0f});
    Combination(9, 11, 1, {{10, pottedPos + across * 0.1f + toPocket * 0.01f}});
    p = Player();
    ASSERT_EQ(p->targetList[1]->ID, 10);
    MagicAimSolver blocked(*p);
    StartScoreLog();
    table.Run(blocked.CalculateMaxScore(Live(9), table.scene.Table().PocketListeners[0]));
    EXPECT_TRUE(ScoreLines().empty());
}

TEST_F(ComboKick, DecisionChoosesTheCombinationAndTheFiredShotPotsIt) {
    Combination();
    auto p = Player(false);
    ASSERT_TRUE(table.Decide(*p));
    ASSERT_NE(p->maxAISolve.targetBall, nullptr);
    EXPECT_EQ(p->maxAISolve.targetBall->ID, 9);
    EXPECT_EQ(p->maxAISolve.holeId, 0);
    // The fired shot's outcome is what the simulator last played.
    EXPECT_EQ(table.ai->ballsListener[9]->pocketId, 0);
    EXPECT_TRUE(table.ai->gameState().hasRightBallInPocket);
}

TEST_F(ComboKick, KicksAreGatedByProbabilityGroupsAndAGoodEnoughShot) {
    Snooker();
    auto p = Player();
    EdgeAimSolver solver(*p);
    p->KickShotProbability = 0.0f;
    table.Run(solver.Solve());
    EXPECT_EQ(table.counter()->bounce, 0);
    p->KickShotProbability = 100.0f;
    p->maxAISolve.score = 190.5f;
    table.Run(solver.Solve());
    EXPECT_EQ(table.counter()->bounce, 0);
    table.manager->gameState().playersHasBallType = false;
    p->maxAISolve.Clear();
    table.Run(solver.Solve());
    EXPECT_EQ(table.counter()->bounce, 0);
    table.manager->gameState().playersHasBallType = true;
    table.Run(solver.Solve());
    EXPECT_GT(table.counter()->bounce, 0);
}

TEST_F(ComboKick, KickAtTheBallBisectsEvenWithoutCueFlip) {
    Snooker();
    row.cueFlip = 0;
    auto p = Player();
    EdgeAimSolver solver(*p);
    StartScoreLog();
    // A pot-kick with cueFlip 0 runs no bisection: the four unsearched midpoints.
    float3 T;
    bool inPocket = false;
    const auto& pocket = table.scene.Table().PocketListeners[5];
    ASSERT_TRUE(p->BalltoPocket(*Live(9), pocket, p->LiveBalls(), T, inPocket));
    table.Run(solver.CalculateMaxScore(Live(9), pocket));
    EXPECT_EQ(table.counter()->bounce, 0);
    auto lines = ScoreLines();
    ASSERT_EQ(lines.size(), 4u);
    const float3 first = float3{0.0f, T.y, -EdgeAimSolver::Z} - cue;
    EXPECT_NEAR(lines[0].aimX, first.x, 1e-5f);
    EXPECT_NEAR(lines[0].aimZ, first.z, 1e-5f);
    for (const auto& l : lines) {
        EXPECT_EQ(l.pocketId, 5);
        EXPECT_EQ(l.force, p->AI_MaxPower * 0.5f);
    }

    // A kick at the ball takes up to 20 steps per cushion, named to pocket 0 with the
    // prior -10 + cueFlip.
    StartScoreLog();
    table.counter()->ResetCounts();
    table.Run(solver.CalculateMaxScore(Live(9)));
    EXPECT_GE(table.counter()->bounce, 4);
    EXPECT_LE(table.counter()->bounce, 80);
    lines = ScoreLines();
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.prior, -10.0f);
        EXPECT_EQ(l.pocketId, table.scene.Table().PocketListeners[0].id);
        EXPECT_EQ(l.force, p->AI_MaxPower * 0.5f);
        EXPECT_EQ(l.ballId, 9);
    }
}

TEST_F(ComboKick, SnookerIsEscapedByAOneCushionKickThatHitsTheBallFirst) {
    Snooker();
    auto p = Player(false);
    // No direct line: the window to the 9 is closed.
    p->InitTableEdges();
    const auto window = p->CanHitBall(*Live(9), p->LiveBalls());
    ASSERT_FALSE(window.x < window.y);
    ASSERT_TRUE(table.Decide(*p));
    const auto& s = table.ai->gameState();
    EXPECT_TRUE(s.cueBallHasHitRightBall);
    EXPECT_FALSE(s.cueBallInPocket);
    EXPECT_EQ(s.foulReason, 0);
    EXPECT_GT(p->maxAISolve.score, -100.0f);
}

TEST_F(ComboKick, TestMatchKeepsOnlyTheShortCushionStepPauses) {
    Snooker();
    auto p = Player();
    EdgeAimSolver solver(*p);
    StartScoreLog();
    const int frames = table.Run(solver.CalculateMaxScore(Live(9)));
    const auto normal = ScoreLines();
    PlayModeController::playMode = Voru::Core::Rule::PlayMode::TwoAiBattle;
    StartScoreLog();
    const int testFrames = table.Run(solver.CalculateMaxScore(Live(9)));
    PlayModeController::playMode = Voru::Core::Rule::PlayMode::PlayerAI;
    // Up to 20 steps per cushion: one or two step pauses on each short cushion, nothing
    // else; the shots are the same.
    EXPECT_GE(testFrames, 2);
    EXPECT_LE(testFrames, 4);
    EXPECT_GE(frames, testFrames + 4 + 2); // plus the submissions' and the long cushions' pauses
    const auto test = ScoreLines();
    ASSERT_EQ(test.size(), normal.size());
    for (size_t i = 0; i < test.size(); ++i) {
        EXPECT_EQ(test[i].aimX, normal[i].aimX);
        EXPECT_EQ(test[i].aimZ, normal[i].aimZ);
    }
}
