// The solvers that stand in no list: the normal-shot, magic-shot and curved-shot
// solvers, each against the edge cases of its own rules (their constants are in other
// units than the table's; these tests pin what they do on it).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "SolverTable.h"
#include "ai/AdvancedLogicSolver.h"
#include "ai/MagicShotSolver.h"
#include "ai/NormalShotSolver.h"
#include "physics/BallListener.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/PhysicsWorld.h"
#include "rules/BaseGameLogic.h"

using Engine::float2;
using Engine::float3;
using Voru::Core::AI::AdvancedLogicSolver;
using Voru::Core::AI::AIBase;
using Voru::Core::AI::MagicShotSolver;
using Voru::Core::AI::NormalShotSolver;
using Voru::Core::Physics::BallListener;
using Voru::Core::Physics::PocketListener;
using Voru::Core::Physics::TableDataController;
using Voru::Test::CountingTable;
using P = Voru::Core::Physics::PhysicsStaticParams;
using Voru::App::AiTable;

namespace {

class Dormant : public ::testing::Test {
protected:
    std::unique_ptr<AiTable::Player> Player(float3 cuePos, TableDataController* tableData = nullptr) {
        cue = cuePos;
        auto p = table.MakePlayer(row, {});
        if (tableData != nullptr) {
            p->_tableData = tableData;
        }
        CountingTable::ReadyForSearch(*p, cue);
        return p;
    }
    BallListener* Live(int id) { return table.Live(id); }
    const PocketListener& Pocket(int id) const { return table.scene.Table().PocketListeners[static_cast<size_t>(id)]; }
    Voru::Core::Rule::BaseGameLogic& Rules() { return *table.scene.Game().GameLogic; }

    CountingTable table;
    Voru::Core::AI::AIParamModel row = Voru::App::DefaultRow();
    float3 cue;
};

} // namespace

TEST_F(Dormant, NormalShotNearPocketShortcutHoldsAnywhereOnTheBed) {
    // Any clear straight line writes pocket index 0, 10086 and 12000 with the tip 0.2
    // radii above centre: the squared distance on the bed never reaches 700.
    table.Place({{0, {-0.6f, 0.0f, 0.3f}}, {10, {0.2f, 0.0f, -0.1f}}}, true);
    auto p = Player({-0.6f, 0.0f, 0.3f});
    p->SelectHoleId = 3; // a pocket the ball cannot be potted into from here: no second pass
    NormalShotSolver solver(*p);
    table.Run(solver.Solve());
    const auto& s = p->maxAISolve;
    EXPECT_EQ(s.holeId, 0);
    EXPECT_EQ(s.score, 10086.0f);
    EXPECT_EQ(s.power, 12000.0f);
    EXPECT_EQ(s.cueDisplacement, (float2{0.0f, 0.2f}));
    EXPECT_EQ(p->BallPivotZ, 0.2f);
    ASSERT_EQ(s.targetBall, Live(10));
    const float3 contact =
        Live(10)->PhysicsPosition + 2.0f * P::BallRadius * Engine::normalizesafe(cue - Live(10)->PhysicsPosition);
    EXPECT_EQ(s.cuePivot, contact - cue);
}

TEST_F(Dormant, NormalShotAtTheBreakTakesOnlyBallOneAndHitsItsCentre) {
    // Ball 1 behind a blocker (no near-pocket shot), ball 2 in the open: at the break
    // only ball 1 counts, with the fallback hit at its centre.
    const float3 c{-0.6f, 0.0f, 0.0f};
    table.Place({{0, c}, {2, {0.3f, 0.0f, 0.35f}}, {1, {0.4f, 0.0f, 0.0f}}, {5, {-0.1f, 0.0f, 0.0f}}}, false);
    auto p = Player(c);
    p->targetList = {Live(2), Live(1)};
    Rules().GameState.tableIsOpened = true;
    p->SelectHoleId = 3;
    NormalShotSolver solver(*p);
    table.Run(solver.Solve());
    EXPECT_EQ(p->maxAISolve.targetBall, Live(1));
    EXPECT_EQ(p->maxAISolve.score, 3.6f);
    EXPECT_EQ(p->maxAISolve.power, 0.0f);
    EXPECT_EQ(p->maxAISolve.cuePivot, Live(1)->PhysicsPosition - c);
    EXPECT_GE(p->maxAISolve.holeId, 0);
    EXPECT_LE(p->maxAISolve.holeId, 5);
}

TEST_F(Dormant, NormalShotPotRatingJawThresholdAndTip) {
    const float3 c{-0.3f, 0.0f, 0.0f};
    table.Place({{0, c}, {10, {0.0f, 0.0f, 0.0f}}}, true);
    auto p = Player(c);
    NormalShotSolver solver(*p);
    // A stored score above a point's weight skips the point.
    p->maxAISolve.score = 5000.5f;
    solver.CalculateIfCanInHole(Live(10), Pocket(0), float2{500.0f, 0.0f}, 5000.0f);
    EXPECT_EQ(p->maxAISolve.score, 5000.5f);
    // Straight on (alpha -1): the distance factor falls from 1.5 to 0.5 past 5000 squared
    // units; far from the centre the tip is capped at 0.3 radii, near it there is none.
    struct Row {
        float2 point;
        float factor, tip;
    } rows[] = {{{500.0f, 0.0f}, 0.5f, 0.3f}, {{1.1078f, 0.0f}, 1.5f, 0.0f}};
    for (const Row& r : rows) {
        p->maxAISolve.Clear();
        solver.CalculateIfCanInHole(Live(10), Pocket(0), r.point, 5000.0f);
        EXPECT_NEAR(p->maxAISolve.score, solver.beta * 5000.0f * r.factor, 1e-2f);
        EXPECT_EQ(p->maxAISolve.cueDisplacement, (float2{0.0f, r.tip}));
        EXPECT_EQ(p->maxAISolve.holeId, 0);
    }
    // The cue ball on the aimed point's side of the ball yields nothing.
    p->WhiteBallPos = {0.3f, 0.0f, 0.0f};
    p->maxAISolve.Clear();
    solver.CalculateIfCanInHole(Live(10), Pocket(0), float2{500.0f, 0.0f}, 5000.0f);
    EXPECT_EQ(p->maxAISolve.targetBall, nullptr);
}

TEST_F(Dormant, MagicShotChainsByDepthAndScoresAtMost18000) {
    // Cue ball -> 10 -> 9 -> corner pocket 0, in line.
    const float3 A = Pocket(0).P24CenterPoint3;
    const float3 dir = Engine::normalizesafe(float3{-1.0f, 0.0f, 1.0f});
    const float3 nine = A + dir * 0.25f;
    const float3 ten = nine + dir * (2.0f * P::BallRadius + 0.15f);
    const float3 c = ten + dir * 0.3f;
    table.Place({{0, c}, {9, nine}, {10, ten}}, true);
    struct Row {
        int aiLevel;
        bool found;
    } rows[] = {{5, false}, {6, true}, {10, true}};
    for (const Row& r : rows) {
        auto p = Player(c);
        p->aiLevel = r.aiLevel; // depths while depth < aiLevel / 2 - 1
        MagicShotSolver solver(*p);
        table.Run(solver.Solve());
        ASSERT_EQ(p->maxAISolve.targetBall != nullptr, r.found) << r.aiLevel;
        if (!r.found) {
            continue;
        }
        const auto& s = p->maxAISolve;
        EXPECT_LE(s.score, 18000.0f);
        EXPECT_GT(s.score, 0.0f);
        // Half the score before the distance factor, which is 1.5 on the bed.
        EXPECT_NEAR(s.power, s.score / 1.5f * 0.5f, 1e-2f);
        EXPECT_EQ(p->BallPivotX, 0.0f);
    }
    // With the placement's pocket set it does nothing.
    auto p = Player(c);
    p->SelectHoleId = 0;
    MagicShotSolver solver(*p);
    table.Run(solver.Solve());
    EXPECT_EQ(p->maxAISolve.targetBall, nullptr);
}

TEST_F(Dormant, AlphaValuesOfPerpendicularAndParallelVectors) {
    EXPECT_FLOAT_EQ(MagicShotSolver::CalculateAlphaValueV2({1.0f, 0.0f}, {0.0f, 2.0f}), 1.0f);
    EXPECT_FLOAT_EQ(MagicShotSolver::CalculateAlphaValueV2({1.0f, 0.0f}, {3.0f, 0.0f}), 0.0f);
    EXPECT_FLOAT_EQ(MagicShotSolver::CalculateAlphaValueV2({1.0f, 0.0f}, {-3.0f, 0.0f}), 0.0f);
    EXPECT_EQ(MagicShotSolver::CalculateAlphaValueV2({0.0f, 0.0f}, {1.0f, 0.0f}), 0.0f);
    EXPECT_FLOAT_EQ(MagicShotSolver::CalculateAlphaValueV3({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}), 0.5f);
    EXPECT_FLOAT_EQ(MagicShotSolver::CalculateAlphaValueV3({1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}), 0.0f);
    EXPECT_FLOAT_EQ(MagicShotSolver::CalculateAlphaValueV3({1.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}), 1.0f);
}

TEST_F(Dormant, CurvedShotBulgesAreRejectedOnTheTableAndAcceptedOnAWideOne) {
    const float3 c{-0.6f, 0.0f, 0.0f};
    table.Place({{0, c}, {10, {0.3f, 0.0f, -0.2f}}, {3, {-0.9f, 0.0f, 0.45f}}}, true);
    // On the table every bulge crosses a cushion line.
    {
        auto p = Player(c);
        AdvancedLogicSolver solver(*p);
        table.Run(solver.TryHitBallInhole(Live(10), Pocket(0), true));
        EXPECT_EQ(p->maxAISolve.targetBall, nullptr);
        const auto& pockets = table.scene.Table().PocketListeners;
        const float R = P::BallRadius;
        const float3 ball = Live(10)->PhysicsPosition;
        const float3 a = ball - Pocket(0).P24CenterPoint3;
        const float3 ghost = ball + 2.0f * R * a / Engine::length(a);
        for (int h : AdvancedLogicSolver::h) {
            for (float sign : {-1.0f, 1.0f}) {
                solver.assembly.Quadratic(solver.quadratic, c, sign * static_cast<float>(h), ghost, P::slideFriction,
                                          AdvancedLogicSolver::G);
                EXPECT_TRUE(solver.assembly.CheckQuadraticCrossWall(
                    solver.quadratic, pockets[0].P4.x + R / 4.0f, pockets[2].P2.x - R / 4.0f,
                    pockets[1].P2.y + R / 4.0f, pockets[4].P2.y - R / 4.0f));
            }
        }
    }
    // A table wide enough for a 30-unit bulge, with ball 3 moved onto the 30-unit path's
    // middle: that bulge is rejected for the ball, the next (50) accepted.
    TableDataController wide = table.scene.Table();
    wide.PocketListeners[0].P4 = {-1000.0f, 0.0f};
    wide.PocketListeners[2].P2 = {1000.0f, -1000.0f};
    wide.PocketListeners[1].P2 = {0.0f, -1000.0f};
    wide.PocketListeners[4].P2 = {0.0f, 1000.0f};
    auto p = Player(c, &wide);
    AdvancedLogicSolver solver(*p);
    const float3 ball = Live(10)->PhysicsPosition;
    const float3 a = ball - wide.PocketListeners[0].P24CenterPoint3;
    const float3 k = ball - c;
    const float sideSign = a.z * k.x - k.z * a.x > 0.0f ? -1.0f : 1.0f;
    const float3 ghost = ball + 2.0f * P::BallRadius * a / Engine::length(a);
    Voru::Core::Math::AIAssembly m;
    Voru::Core::Math::Quadratic q30;
    m.Quadratic(q30, c, sideSign * 30.0f, ghost, P::slideFriction, AdvancedLogicSolver::G);
    const float mid = q30.t / 2.0f;
    Live(3)->PhysicsPosition = {q30.ax * mid * mid + q30.bx * mid + q30.cx, 0.0f,
                                q30.az * mid * mid + q30.bz * mid + q30.cz};
    table.Run(solver.TryHitBallInhole(Live(10), wide.PocketListeners[0], true));
    const auto& s = p->maxAISolve;
    ASSERT_EQ(s.targetBall, Live(10));
    EXPECT_EQ(s.score, 2500.0f);
    EXPECT_EQ(s.power, -1.0f);
    EXPECT_EQ(s.holeId, 0);
    EXPECT_EQ(p->SelectHoleId, 0);
    Voru::Core::Math::Quadratic q50;
    m.Quadratic(q50, c, sideSign * 50.0f, ghost, P::slideFriction, AdvancedLogicSolver::G);
    EXPECT_EQ(AdvancedLogicSolver::quadratic_pub.t, q50.t);
    EXPECT_EQ(s.v, solver.assembly.v_start);
    EXPECT_EQ(s.w, solver.assembly.w_start);
    EXPECT_EQ(s.cuePivot, s.v);
    EXPECT_LE(std::fabs(p->BallPivotX), 1.0f); // tip in ball radii
    EXPECT_LE(p->BallPivotZ, 1.0f);
    // Not potting: the score 2; a stored 2 already ends it.
    p->maxAISolve.Clear();
    table.Run(solver.TryHitBallInhole(Live(10), wide.PocketListeners[0], false));
    EXPECT_EQ(p->maxAISolve.score, 2.0f);

    // The solver as a whole runs only at the opening break.
    p->maxAISolve.Clear();
    p->SelectHoleId = -1;
    Rules().GameState.tableIsOpened = false;
    table.Run(solver.Solve());
    EXPECT_EQ(p->maxAISolve.targetBall, nullptr);
    Rules().GameState.tableIsOpened = true;
    table.Run(solver.Solve());
    EXPECT_NE(p->maxAISolve.targetBall, nullptr);
}
