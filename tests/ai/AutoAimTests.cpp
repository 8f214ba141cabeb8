// The auto aim solver: the break shot, the assistant's suggestions and the direct pots'
// grid of power and spin variants.

#include <gtest/gtest.h>

#include <vector>

#include "SolverTable.h"
#include "ai/AutoAimSolver.h"
#include "ai/GameDebugUtils.h"
#include "ai/NineBallAI.h"
#include "ai/ShotGrid.h"
#include "physics/BallListener.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "rules/PlayModeController.h"

using Engine::float2;
using Engine::float3;
using Voru::App::AiTable;
using Voru::Core::AI::AIBase;
using Voru::Core::AI::AutoAimSolver;
using Voru::Core::AI::ShotGrid;
using Voru::Core::Physics::BallListener;
using Voru::Core::Rule::PlayModeController;
using Voru::Test::CountingTable;
using Voru::Test::Line;
using Voru::Test::ScoreLines;

namespace {

// Provides a table, a default parameter row and a straight pot on pocket 0. ball and cue have no
// useful value until StraightPot or the test sets them.
class AutoAim : public ::testing::Test {
protected:
    // The flag is static; clearing it in the destructor also covers a test that a failed ASSERT
    // ended early.
    ~AutoAim() override { AIBase::EnableScoreLog = false; }

    // Ball 9 straight in front of corner pocket 0, the cue ball behind it.
    void StraightPot(bool groups, std::vector<std::pair<int, float3>> extra = {}) {
        const float3 A = table.scene.Table().PocketListeners[0].P24CenterPoint3;
        // The direction leads from the pocket into the table, about (-0.707, 0, 0.707). The ball
        // sits 0.3 along it and the cue ball 0.6, so pocket, ball and cue ball are in line and the
        // cut angle is 0.
        const float3 dir = Engine::normalizesafe(float3{-1.0f, 0.0f, 1.0f});
        ball = A + dir * 0.3f;
        cue = ball + dir * 0.3f;
        std::vector<std::pair<int, float3>> layout = {{0, cue}, {9, ball}};
        layout.insert(layout.end(), extra.begin(), extra.end());
        table.Place(layout, groups);
    }
    // Uses the stored cue position, so the balls must be placed before this is called.
    std::unique_ptr<AiTable::Player> Player(Voru::Core::AI::AIParamModel r, bool autoAim = false) {
        auto p = table.MakePlayer(r, {}, autoAim);
        CountingTable::ReadyForSearch(*p, cue);
        return p;
    }
    BallListener* Live(int id) { return table.Live(id); }

    CountingTable table;
    Voru::Core::AI::AIParamModel row = Voru::App::DefaultRow();
    float3 ball, cue;
};

} // namespace

TEST_F(AutoAim, BreakShotIsFixedForTheOpponentAndTheAssistant) {
    for (bool autoAim : {false, true}) {
        table.Rack();
        auto p = table.MakePlayer(row, {}, autoAim);
        p->maxAISolve.Clear();
        // Starts from an off-centre pivot, so that the zeros checked below show the solver reset
        // it.
        p->ChangeBallPivot(0.5f, 0.5f);
        // The counter is static and keeps running, so the tests compare it with an earlier reading
        // instead of with 0.
        const int evaluated = AIBase::TestEvaluateCount;
        AutoAimSolver solver(*p);
        table.Run(solver.Solve());
        const auto& s = p->maxAISolve;
        // The test does not pin the hole, only that it is a valid pocket index; power, direction
        // and score are fixed.
        EXPECT_GE(s.holeId, 0);
        EXPECT_LE(s.holeId, 5);
        EXPECT_EQ(s.score, 1000.0f);
        EXPECT_EQ(s.power, p->AI_MaxPower);
        EXPECT_EQ(s.cuePivot, (float3{100.0f, 0.0f, 0.0f}));
        EXPECT_EQ(s.cueDisplacement, (float2{}));
        ASSERT_NE(s.targetBall, nullptr);
        // For the break the recorded target is the cue ball itself, not a ball of the rack.
        EXPECT_EQ(s.targetBall->ID, 0);
        EXPECT_EQ(p->BallPivotX, 0.0f);
        EXPECT_EQ(p->BallPivotZ, 0.0f);
        EXPECT_EQ(AIBase::TestEvaluateCount, evaluated);
    }
}

TEST_F(AutoAim, AssistantListsOneSuggestionPerFeasiblePotWithoutSimulating) {
    StraightPot(false, {{10, {-0.3f, 0.0f, 0.2f}}, {3, {0.4f, 0.0f, 0.35f}}});
    auto p = Player(row, true);
    // Counts the feasible pots independently of the solver, over each pair of target ball and
    // target pocket, to know how long the list must be.
    int feasible = 0;
    for (BallListener* b : p->targetList) {
        for (const auto* pocket : p->targetPocketListners) {
            float s = 0.0f;
            float3 at;
            feasible += p->CalculateShotScore(*b, *pocket, p->LiveBalls(), cue, s, at) ? 1 : 0;
        }
    }
    // Guards the set-up: with fewer feasible pots the comparison of the list would prove little.
    ASSERT_GE(feasible, 3);
    const int evaluated = AIBase::TestEvaluateCount;
    AutoAimSolver solver(*p);
    table.Run(solver.Solve());
    EXPECT_EQ(AIBase::TestEvaluateCount, evaluated);
    EXPECT_EQ(table.counter()->full, 0);
    const auto& list = *p->GetAutoAimResult();
    ASSERT_EQ(static_cast<int>(list.size()), feasible);
    for (const auto& s : list) {
        float prior = 0.0f;
        float3 at;
        ASSERT_TRUE(p->CalculateShotScore(*s.targetBall, p->_tableData->PocketListeners[static_cast<size_t>(s.holeId)],
                                          p->LiveBalls(), cue, prior, at));
        // A suggestion scores its geometric prior plus a flat 20, so a prior of 1 gives 21.
        EXPECT_EQ(s.score, prior + 20.0f);
        EXPECT_EQ(s.power, p->AI_MaxPower);
        // The pivot is stored as the vector from the cue ball to the aim position, not as a
        // position.
        EXPECT_EQ(s.cuePivot, at - cue);
    }
}

TEST_F(AutoAim, BallPastTheMouthLineIsRatedHalfAtTheCentrePoint) {
    const auto& pocket = table.scene.Table().PocketListeners[0];
    const float3 A = pocket.P24CenterPoint3;
    cue = {0.5f, 0.0f, -0.2f};
    // The offset runs against the direction StraightPot uses, which puts ball 9 about 0.017 beyond
    // the centre point, on the far side from the table.
    table.Place({{0, cue}, {9, A + float3{0.012f, 0.0f, -0.012f}}}, false);
    auto p = Player(row, true);
    AutoAimSolver solver(*p);
    table.Run(solver.CalculateMaxScore(Live(9), pocket, true));
    // A prior of 0.5 plus the flat 20. The next check shows that the aim is the pocket's centre
    // point itself.
    EXPECT_EQ(p->maxAISolve.score, 20.5f);
    EXPECT_EQ(p->maxAISolve.cuePivot, A - cue);
}

TEST_F(AutoAim, DirectPotSubmitsPowerTimesSpinPlusOneCandidates) {
    // One set-up with the variant counts expected from it: P power levels and S spin positions.
    struct Row {
        bool groups;
        int extraTargets; // own balls besides ball 9
        int powerAccuracy;
        int spinAccuracy; // parameter row value
        int P, S;
    };
    const Row rows[] = {
        {false, 0, 1, 1, 2, 2}, // no groups: two power levels, S = min(2, 4)
        {false, 0, 3, 2, 2, 4}, // still two levels
        {true, 1, 2, 4, 4, 16}, // groups, two targets: P = min(14, 4), S = 16 above 4
        {true, 4, 2, 4, 4, 4},  // five targets cap S at 4
        {true, 1, 0, 1, 0, 2},  // P <= 0 submits nothing
    };
    const float3 spots[] = {{-0.8f, 0.0f, 0.4f}, {-0.8f, 0.0f, -0.4f}, {-0.4f, 0.0f, 0.45f}, {-0.4f, 0.0f, -0.45f}};
    for (const Row& r : rows) {
        std::vector<std::pair<int, float3>> extra;
        for (int k = 0; k < r.extraTargets; ++k) {
            // Balls 10 and up are in the same group as ball 9, so each one adds a target. There
            // are four spots, which limits extraTargets to 4.
            extra.push_back({10 + k, spots[k]});
        }
        StraightPot(r.groups, extra);
        auto params = row;
        params.powerAccuracy = r.powerAccuracy;
        params.spinAccuracy = r.spinAccuracy;
        auto p = Player(params);
        const auto grid = ShotGrid::VariantCounts(*p);
        EXPECT_EQ(grid.powers, r.P) << r.extraTargets;
        EXPECT_EQ(grid.spins, r.S) << r.extraTargets;

        AIBase::EnableScoreLog = true;
        // The log has to be emptied for every row, or the lines of earlier rows would be counted
        // again.
        Voru::Core::Logger::GameDebugUtils::ClearContent("AIScore");
        AutoAimSolver solver(*p);
        table.Run(solver.CalculateMaxScore(Live(9), table.scene.Table().PocketListeners[0], false));
        const auto lines = ScoreLines();
        const int P = std::max(r.P, 0);
        // The extra one per power level is the centre hit. The third row expects 4 * (16 + 1) = 68
        // candidates, the first 2 * (2 + 1) = 6.
        ASSERT_EQ(static_cast<int>(lines.size()), P * (r.S + 1)) << r.extraTargets;
        if (P == 0) {
            continue;
        }
        // The straight pot's prior is 1; the spin variants get (spinPreference - 3) * 0.2 on top.
        const float spinPrior = 1.0f + static_cast<float>(p->AI_SpinPreference - 3) * 0.2f;
        size_t n = 0;
        for (int i = 1; i <= P; ++i) {
            // Power climbs in equal steps and ends at the maximum; four levels are a quarter, a
            // half, three quarters and all of it.
            const float power = p->AI_MaxPower / static_cast<float>(P) * static_cast<float>(i);
            for (int k = 0; k <= r.S; ++k, ++n) {
                // Within each power level the spin variants come first and the centre hit last, so
                // the order of the log lines is tested too.
                const bool centre = k == r.S;
                const float2 tip = centre ? float2{} : p->GetDisplacement(k);
                EXPECT_NEAR(lines[n].prior, centre ? 1.0f : spinPrior, 1e-4f);
                EXPECT_NEAR(lines[n].force, power, 1e-2f);
                EXPECT_NEAR(lines[n].tipX, tip.x, 1e-5f);
                EXPECT_NEAR(lines[n].tipY, tip.y, 1e-5f);
                EXPECT_EQ(lines[n].ballId, 9);
                EXPECT_EQ(lines[n].pocketId, 0);
            }
        }
    }
}

TEST_F(AutoAim, NineBallRatesOnlyTheFirstBallAgainstEveryOpenPocket) {
    PlayModeController::ruleType = Voru::Core::Rule::RuleType::NineBall;
    table.Place({{0, {-0.5f, 0.0f, 0.0f}}, {2, {0.3f, 0.0f, 0.2f}}, {5, {0.3f, 0.0f, -0.25f}}, {7, {0.6f, 0.0f, 0.0f}}},
                false);
    auto p = table.Make<Voru::Core::AI::NineBallAI>(row);
    p->RefreshTargetList();
    p->InitTableEdges();
    p->WhiteBallPos = {-0.5f, 0.0f, 0.0f};
    // All three balls are in the target list, so the limit to ball 2 must come from the solver and
    // not from a short list.
    ASSERT_EQ(p->targetList.size(), 3u);
    AIBase::EnableScoreLog = true;
    Voru::Core::Logger::GameDebugUtils::ClearContent("AIScore");
    AutoAimSolver solver(*p);
    table.Run(solver.Solve());
    const auto lines = ScoreLines();
    ASSERT_FALSE(lines.empty());
    std::vector<int> pockets;
    for (const Line& l : lines) {
        EXPECT_EQ(l.ballId, 2);
        // A pocket logs several variants in a row; runs are folded, so 0, 0, 3, 3 becomes 0, 3. A
        // pocket the solver came back to later would appear twice and fail the last check.
        if (pockets.empty() || pockets.back() != l.pocketId) {
            pockets.push_back(l.pocketId);
        }
    }
    // Every feasible pocket of ball 2, in list order.
    std::vector<int> feasible;
    for (const auto* pocket : p->targetPocketListners) {
        float s = 0.0f;
        float3 at;
        if (p->CalculateShotScore(*Live(2), *pocket, p->LiveBalls(), p->WhiteBallPos, s, at)) {
            feasible.push_back(pocket->id);
        }
    }
    EXPECT_EQ(pockets, feasible);
}
