// Cue-ball placement, the fallback hits and bank attempts, and the snooker slot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ai/MoveWhiteBallSolver.h"
#include "ai/UnlockSnookerSolver.h"
#include "ai/WorstSolver.h"
#include "core/CoroutineManager.h"
#include "physics/BallListener.h"
#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "rules/BallRuleHelper.h"
#include "rules/PlayModeController.h"
#include "scenes/AiTable.h"

using Engine::float2;
using Engine::float3;
using Voru::App::AiTable;
using Voru::App::RecordingEvaluator;
using Voru::Core::AI::AIBase;
using Voru::Core::AI::MoveWhiteBallSolver;
using Voru::Core::AI::UnlockSnookerSolver;
using Voru::Core::AI::WorstSolver;
using Voru::Core::Physics::BallListener;
using Voru::Core::Physics::MathHelper;
using Voru::Core::Physics::Physics;
using Voru::Core::Rule::BallRuleHelper;
using Voru::Core::Rule::PlayMode;
using Voru::Core::Rule::PlayModeController;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

// Six solids around stripe 9 at the centre, each one near the spot behind the ball
// for one pocket, so no straight-in placement exists.
std::vector<std::pair<int, float3>> Fenced(float3 cue) {
    return {{0, cue},
            {9, {0.0f, 0.0f, 0.0f}},
            {1, {-0.143f, 0.0f, 0.072f}},
            {2, {0.0f, 0.0f, 0.16f}},
            {3, {0.143f, 0.0f, 0.072f}},
            {4, {0.143f, 0.0f, -0.072f}},
            {5, {0.0f, 0.0f, -0.16f}},
            {6, {-0.143f, 0.0f, -0.072f}}};
}

class Solvers : public ::testing::Test {
protected:
    Solvers() {
        Physics::Instance().randNow = 31337;
        Physics::Instance().randSeedAfterShot = 555;
        AIBase::aiHasCueBallNewPos = false;
    }
    ~Solvers() override { AIBase::aiHasCueBallNewPos = false; }

    // A player whose only solver is the placement; the table state has ball in hand.
    std::unique_ptr<AiTable::Player> Placer(bool autoAim = false) {
        table.manager->gameState().cueBallInHand = true;
        auto p = table.MakePlayer(Voru::App::DefaultRow(), {}, autoAim);
        p->PlayerId = 1;
        p->RefreshTargets();
        p->InitTableEdges();
        p->WhiteBallPos = table.manager->ballsListener[0]->PhysicsPosition;
        return p;
    }
    // Runs a solver task to its end on the task host; the frames it took.
    int Run(Engine::Routine task) {
        const Engine::Coroutine c = Velmo::Core::CoroutineManager::Instance()->StartCoroutine(std::move(task));
        return table.RunFrames([&] { return !Engine::Coroutines::IsRunning(c); });
    }

    AiTable table{VORU_CONTENT_DIR};
};

} // namespace

TEST_F(Solvers, PlacementOnlyWithBallInHandAfterTheBreak) {
    table.Place({{0, {-0.5f, 0.0f, 0.0f}}, {9, {0.3f, 0.0f, -0.3f}}}, true);
    for (int c = 0; c < 2; ++c) {
        auto p = Placer();
        table.manager->gameState().cueBallInHand = c == 0 ? false : true;
        table.manager->gameState().tableIsOpened = c == 1;
        MoveWhiteBallSolver solver(*p);
        const auto before = Physics::Instance().randNow;
        const auto order = solver.randHoleIDIndex;
        EXPECT_EQ(Run(solver.Solve()), 0);
        EXPECT_EQ(Physics::Instance().randNow, before);
        EXPECT_EQ(solver.randHoleIDIndex, order);
        EXPECT_EQ(p->WhiteBallPos, (float3{-0.5f, 0.0f, 0.0f}));
    }
}

TEST_F(Solvers, ShuffleDrawsOncePerEntry) {
    table.Place({{0, {-0.5f, 0.0f, 0.0f}}, {9, {0.3f, 0.0f, -0.3f}}}, true);
    auto p = Placer();
    MoveWhiteBallSolver solver(*p);
    ASSERT_EQ(solver.randHoleIDIndex, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    Physics& phy = Physics::Instance();
    const auto seed = phy.randNow;
    std::vector<int> expected = solver.randHoleIDIndex;
    for (int i = 0; i < 6; ++i) {
        const int j = phy.getRand(0, 6);
        std::swap(expected[static_cast<size_t>(i)], expected[static_cast<size_t>(j)]);
    }
    const auto after = phy.randNow;
    phy.randNow = seed;
    solver.ReSetRandomHoleID();
    EXPECT_EQ(solver.randHoleIDIndex, expected);
    EXPECT_EQ(phy.randNow, after);
}

TEST_F(Solvers, StraightInPlacementPrefersCornersAndWaitsTheSyncPause) {
    table.Place({{0, {-0.5f, 0.0f, 0.0f}}, {9, {0.3f, 0.0f, -0.3f}}}, true);
    auto p = Placer();
    MoveWhiteBallSolver solver(*p);
    const Engine::Coroutine c = Velmo::Core::CoroutineManager::Instance()->StartCoroutine(solver.Solve());
    // 0.021 s: not yet after one frame of 1/60 s.
    Engine::Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(solver.findedWhiteBallMovePos);
    table.RunFrames([&] { return !Engine::Coroutines::IsRunning(c); });
    ASSERT_TRUE(solver.findedWhiteBallMovePos);
    EXPECT_TRUE(BallRuleHelper::isCornerPocket(p->SelectHoleId)) << p->SelectHoleId;
    EXPECT_TRUE(AIBase::aiHasCueBallNewPos);
    // Committed behind the ball on the line from the pocket mouth.
    EXPECT_EQ(p->LuaWhiteBallPos, p->WhiteBallPos * 100000.0f);
    const float d = Engine::length(p->WhiteBallPos - float3{0.3f, 0.0f, -0.3f});
    EXPECT_GE(d, 2.0f * P::BallRadius + 0.05f - 1e-4f);
    EXPECT_LT(d, 2.0f * P::BallRadius + 0.15f + 1e-4f);
    // Outside the test match the table itself is left to the scripts.
    EXPECT_EQ(table.manager->ballsListener[0]->PhysicsPosition, (float3{-0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(p->FackPerformanceTimes, 0);
}

TEST_F(Solvers, TestMatchCommitsIntoTheTableState) {
    table.Place({{0, {-0.5f, 0.0f, 0.0f}}, {9, {0.3f, 0.0f, -0.3f}}}, true);
    PlayModeController::playMode = PlayMode::TwoAiBattle; // after the simulators' set-up
    auto p = Placer();
    MoveWhiteBallSolver solver(*p);
    Run(solver.Solve());
    ASSERT_TRUE(solver.findedWhiteBallMovePos);
    EXPECT_FALSE(AIBase::aiHasCueBallNewPos);
    EXPECT_FALSE(table.manager->gameState().cueBallInHand);
    const float3 placed = table.manager->ballsListener[0]->PhysicsPosition;
    EXPECT_EQ(placed, (float3{p->WhiteBallPos.x, 0.0f, p->WhiteBallPos.z}));
}

TEST_F(Solvers, KeepsAClearSpotThenRingThenNothing) {
    // Fenced: no pocket placement. From (-0.8, 0, 0) the line to the ball is clear: kept.
    table.Place(Fenced({-0.8f, 0.0f, 0.0f}), true);
    {
        auto p = Placer();
        MoveWhiteBallSolver solver(*p);
        Run(solver.Solve());
        EXPECT_FALSE(solver.findedWhiteBallMovePos);
        EXPECT_EQ(p->WhiteBallPos, (float3{-0.8f, 0.0f, 0.0f}));
        EXPECT_NE(std::find(solver.randHoleIDIndex.begin(), solver.randHoleIDIndex.end(), p->SelectHoleId),
                  solver.randHoleIDIndex.end());
        EXPECT_FALSE(AIBase::aiHasCueBallNewPos);
    }
    // From (-0.8, 0, 0.3) a solid is in the way: a ring spot 5 degrees by 5 degrees.
    table.Place(Fenced({-0.8f, 0.0f, 0.3f}), true);
    {
        auto p = Placer();
        MoveWhiteBallSolver solver(*p);
        Run(solver.Solve());
        ASSERT_TRUE(solver.findedWhiteBallMovePos);
        const float3 off = p->WhiteBallPos;
        const float d = Engine::length(off);
        EXPECT_GE(d, 2.0f * P::BallRadius + 0.05f - 1e-4f);
        EXPECT_LT(d, 2.0f * P::BallRadius + 0.15f + 1e-4f);
        const double degrees = std::atan2(static_cast<double>(off.x), static_cast<double>(off.z)) * 180.0 / M_PI;
        const double step = std::fmod(degrees + 360.0, 5.0);
        EXPECT_TRUE(step < 0.01 || step > 4.99) << degrees;
        EXPECT_TRUE(p->CheckPlaceCanPutABall(p->WhiteBallPos));
    }
}

TEST_F(Solvers, AssistantNeverMovesTheCueBall) {
    table.Place({{0, {-0.5f, 0.0f, 0.0f}}, {9, {0.3f, 0.0f, -0.3f}}}, true);
    auto p = Placer(true);
    MoveWhiteBallSolver solver(*p);
    Run(solver.Solve());
    EXPECT_FALSE(solver.findedWhiteBallMovePos);
    EXPECT_EQ(p->WhiteBallPos, (float3{-0.5f, 0.0f, 0.0f}));
    EXPECT_FALSE(AIBase::aiHasCueBallNewPos);
    // Fenced and blocked: every ring angle is visited a frame apart, nothing committed.
    table.Place(Fenced({-0.8f, 0.0f, 0.3f}), true);
    auto q = Placer(true);
    MoveWhiteBallSolver ring(*q);
    const int frames = Run(ring.Solve());
    EXPECT_GT(frames, 2);
    EXPECT_EQ(q->WhiteBallPos, (float3{-0.8f, 0.0f, 0.3f}));
}

TEST_F(Solvers, WorstSolverCentreAndSpreadHits) {
    // Stripe 9 in the open: a centre hit and one hit in each fifth of the window; no
    // groups yet, so no bank attempts.
    table.Place({{0, {-0.5f, 0.0f, 0.0f}}, {9, {0.3f, 0.0f, 0.0f}}, {1, {0.0f, 0.0f, 0.4f}}}, false);
    auto p = Placer();
    p->targetList = {table.manager->ballsListener[9].get()};
    table.manager->gameState().cueBallInHand = false;
    table.ai->record = true;
    WorstSolver solver(*p);
    const int frames = Run(solver.Solve());
    EXPECT_EQ(frames, 6); // a frame after each submission
    ASSERT_EQ(table.ai->full, 6);
    const float2 window = p->CanHitBall(*p->targetList[0], p->LiveBalls());
    const float3 c = float3{0.3f, 0.0f, 0.0f} - float3{-0.5f, 0.0f, 0.0f};
    for (int i = 0; i < 6; ++i) {
        const auto& call = table.ai->calls[static_cast<size_t>(i)];
        EXPECT_EQ(call.I, p->AI_MaxPower);
        // The aim's rotation from the centre line: cue = (aim.z, aim.x).
        const float theta = -std::atan2(call.cue.x * c.x - call.cue.y * c.z, call.cue.y * c.x + call.cue.x * c.z);
        if (i == 0) {
            EXPECT_EQ(call.cue, (float2{c.z, c.x}));
            continue;
        }
        const float lo = window.x + (window.y - window.x) * static_cast<float>(i - 1) / 5.0f;
        const float hi = window.x + (window.y - window.x) * static_cast<float>(i) / 5.0f;
        EXPECT_GE(theta, lo - 1e-5f) << i;
        EXPECT_LT(theta, hi + 1e-5f) << i;
    }
    EXPECT_EQ(table.ai->twoBall, 0);
    EXPECT_EQ(p->maxAISolve.targetBall, table.manager->ballsListener[9].get());
}

TEST_F(Solvers, WorstSolverBlockedBanksAndSkip) {
    // A ball in the line: only the centre hit.
    table.Place({{0, {-0.5f, 0.0f, 0.0f}}, {9, {0.3f, 0.0f, 0.0f}}, {1, {0.0f, 0.0f, 0.0f}}}, true);
    auto p = Placer();
    p->targetList = {table.manager->ballsListener[9].get()};
    table.ai->record = true;
    PlayModeController::playMode = PlayMode::TwoAiBattle; // no pauses in the test match
    WorstSolver blocked(*p);
    EXPECT_EQ(Run(blocked.Solve()), 0);
    EXPECT_EQ(table.ai->full, 1);

    // Open, groups set, ballFlip 3: 5 x 3 bank attempts at half power.
    PlayModeController::playMode = PlayMode::PlayerAI;
    table.Place({{0, {-0.5f, 0.0f, 0.0f}}, {9, {0.3f, 0.0f, 0.0f}}, {1, {0.0f, 0.0f, 0.4f}}}, true);
    PlayModeController::playMode = PlayMode::TwoAiBattle;
    auto q = Placer();
    q->targetList = {table.manager->ballsListener[9].get()};
    q->AI_BallFlip = 3;
    table.ai->ResetCounts();
    WorstSolver banks(*q);
    Run(banks.Solve());
    EXPECT_EQ(table.ai->twoBall, 15);
    for (const auto& call : table.ai->calls) {
        if (call.kind == RecordingEvaluator::Call::TwoBall) {
            EXPECT_EQ(call.I, q->AI_MaxPower * 0.5f);
            EXPECT_EQ(call.ballId, 9);
        }
    }
    // Bank probability 0: none; a stored score above 190: nothing at all.
    q->BankShotProbability = 0.0f;
    q->maxAISolve.Clear();
    table.ai->ResetCounts();
    Run(banks.Solve());
    EXPECT_EQ(table.ai->twoBall, 0);
    EXPECT_EQ(table.ai->full, 6);
    q->maxAISolve.score = 191.0f;
    table.ai->ResetCounts();
    Run(banks.Solve());
    EXPECT_EQ(table.ai->full + table.ai->twoBall, 0);
}

TEST_F(Solvers, SnookerSlotProposesNothing) {
    table.Place({{0, {-0.5f, 0.0f, 0.0f}}, {9, {0.3f, 0.0f, 0.0f}}}, true);
    auto p = Placer();
    const auto before = p->maxAISolve;
    UnlockSnookerSolver solver(*p);
    EXPECT_EQ(Run(solver.Solve()), 0);
    EXPECT_EQ(p->maxAISolve.score, before.score);
    EXPECT_EQ(table.ai->full + table.ai->twoBall, 0);
}
