// The per-mode players: targets and pockets per rule set, the solver lists, and whole
// decisions on fixture positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "SolverTable.h"
#include "ai/AIParamHelper.h"
#include "ai/AutoAimSolver.h"
#include "ai/EdgeAimSolver.h"
#include "ai/EightBallAI.h"
#include "ai/LuckyBoomAI.h"
#include "ai/MagicAimSolver.h"
#include "ai/MoveWhiteBallSolver.h"
#include "ai/NineBallAI.h"
#include "ai/StarChallengeAI.h"
#include "ai/TutorialEightBallAI.h"
#include "ai/WorstSolver.h"
#include "physics/BallListener.h"
#include "physics/Physics.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "rules/BaseGameLogic.h"
#include "rules/EightBallGameState.h"
#include "rules/PlayModeController.h"

using Engine::float3;
using Voru::Core::AI::AIBase;
using Voru::Core::AI::EightBallAI;
using Voru::Core::AI::NineBallAI;
using Voru::Core::Physics::BallListener;
using Voru::Core::Rule::PlayModeController;
using Voru::Core::Rule::RuleType;
using Voru::Test::CountingTable;

namespace {

// Keeps the order of the list, so comparisons with the result check order as well as membership.
std::vector<int> Ids(const std::vector<BallListener*>& list) {
    std::vector<int> ids;
    for (const BallListener* b : list) {
        ids.push_back(b->ID);
    }
    return ids;
}

std::vector<int> PocketIds(const AIBase& p) {
    std::vector<int> ids;
    for (const auto* pocket : p.targetPocketListners) {
        ids.push_back(pocket->id);
    }
    return ids;
}

class Players : public ::testing::Test {
protected:
    CountingTable table;
    Voru::Core::AI::AIParamModel row = Voru::App::DefaultRow();
};

} // namespace

TEST_F(Players, EightBallTargetsByGroups) {
    table.OpenTable();
    auto p = table.Make<EightBallAI>(row);
    p->RefreshTargets();
    std::vector<int> open;
    for (const BallListener* b : table.manager->NotInHoleBallsList) {
        if (b->ID != 0 && b->ID != 8) {
            open.push_back(b->ID);
        }
    }
    EXPECT_EQ(Ids(p->targetList), open);
    // Fifteen object balls less the black: with no groups set, both sides have 14 to play.
    EXPECT_EQ(p->TotalTargetBallCount, 14);
    EXPECT_EQ(p->EnemyLeftBallCount, 14);
    p->SetTargets(true);
    for (int id : Ids(p->targetList)) {
        EXPECT_LT(id, 8);
    }

    // Groups set, the opponent on stripes: its group cleared leaves the black alone; the
    // other side cleared counts as one ball left.
    table.Place({{0, {0.0f, 0.0f, 0.0f}}, {2, {0.3f, 0.0f, 0.2f}}, {8, {0.5f, 0.0f, 0.0f}}}, true);
    p = table.Make<EightBallAI>(row);
    p->RefreshTargets();
    // Only ball 2, a solid, is left beside the black, so the opponent on stripes has nothing of
    // its own and ball 2 is the one counted for the other side.
    EXPECT_EQ(Ids(p->targetList), (std::vector<int>{8}));
    EXPECT_EQ(p->EnemyLeftBallCount, 1);
    table.Place({{0, {0.0f, 0.0f, 0.0f}}, {9, {0.3f, 0.0f, 0.2f}}, {12, {-0.3f, 0.0f, 0.2f}}, {8, {0.5f, 0.0f, 0.0f}}},
                true);
    p = table.Make<EightBallAI>(row);
    p->RefreshTargets();
    EXPECT_EQ(Ids(p->targetList), (std::vector<int>{9, 12}));
    EXPECT_EQ(p->EnemyLeftBallCount, 1);
    // A full group of seven plus the black; the total does not shrink with the balls already
    // potted.
    EXPECT_EQ(p->TotalTargetBallCount, 8);
    // The assistant plays the main side (solids): none left, the black.
    auto assistant = table.Make<EightBallAI>(row, true);
    assistant->RefreshTargets();
    EXPECT_EQ(Ids(assistant->targetList), (std::vector<int>{8}));
    EXPECT_EQ(assistant->EnemyLeftBallCount, 2);
    // Taking away the last ball of the group must not leave the list empty: 8 was not in {9, 12},
    // yet it is the target once both are removed.
    p->RemoveTargets(9);
    p->RemoveTargets(12);
    EXPECT_EQ(Ids(p->targetList), (std::vector<int>{8}));
}

TEST_F(Players, LockedPocketsLeaveOnlyTheEightBallList) {
    table.OpenTable();
    auto eight = table.Make<EightBallAI>(row);
    // The rule type is static, so it is switched only while the nine-ball player is made and then
    // set back for the rest of the test.
    PlayModeController::ruleType = RuleType::NineBall;
    auto nine = table.Make<NineBallAI>(row);
    PlayModeController::ruleType = RuleType::EightBall;
    // Locked after both players were made, so any difference below comes from RefreshTargetList:
    // the eight-ball player drops pocket 2, the nine-ball player keeps the six it started with.
    table.manager->gameLogic->LockPocketIndex = {2};
    eight->RefreshTargetList();
    nine->RefreshTargetList();
    EXPECT_EQ(PocketIds(*eight), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(PocketIds(*nine), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Made while the pocket is locked, no list holds it.
    auto later = table.Make<Voru::Core::AI::LuckyBoomAI>(row);
    EXPECT_EQ(PocketIds(*later), (std::vector<int>{0, 1, 3, 4, 5}));
}

TEST_F(Players, NineBallAndChallengeTargets) {
    PlayModeController::ruleType = RuleType::NineBall;
    table.Place({{0, {0.0f, 0.0f, 0.0f}}, {3, {0.3f, 0.0f, 0.2f}}, {5, {-0.3f, 0.0f, 0.2f}}, {9, {0.5f, 0.0f, 0.0f}}},
                false);
    auto& states = table.manager->gameLogic->BallsState;
    // The states are set by hand to agree with the layout: InPocket is -1 for a ball still on the
    // table and 0, a pocket id, for one that is down. Index 0 is the cue ball and is left alone.
    for (size_t id = 1; id < states.size(); ++id) {
        const bool onTable = id == 3 || id == 5 || id == 9;
        states[id].InPocket = onTable ? -1 : 0;
    }
    auto opponent = table.Make<NineBallAI>(row);
    opponent->RefreshTargets();
    EXPECT_EQ(Ids(opponent->targetList), (std::vector<int>{3, 5, 9}));
    EXPECT_EQ(opponent->EnemyLeftBallCount, 3);
    EXPECT_EQ(opponent->TotalTargetBallCount, 9);
    auto assistant = table.Make<NineBallAI>(row, true);
    assistant->RefreshTargets();
    // On the same table the opponent may aim at 3, 5 and 9, while the assistant is held to the
    // lowest ball.
    EXPECT_EQ(Ids(assistant->targetList), (std::vector<int>{3}));
    for (auto& s : states) {
        s.InPocket = 0; // no ordinary ball left: the rules name id 100
    }
    assistant->RefreshTargets();
    // No ball carries id 100, so the search finds none and the list from the refresh before must
    // be cleared.
    EXPECT_TRUE(assistant->targetList.empty());
    assistant->SetTargets(true); // nothing in nine-ball
    assistant->RemoveTargets(3);

    auto lucky = table.Make<Voru::Core::AI::LuckyBoomAI>(row, true);
    lucky->RefreshTargets();
    // All states now say potted, yet the three balls are still listed: these targets follow the
    // balls on the table and not BallsState.
    EXPECT_EQ(Ids(lucky->targetList), (std::vector<int>{3, 5, 9}));
    EXPECT_EQ(lucky->TotalTargetBallCount, 15);
    auto star = table.Make<Voru::Core::AI::StarChallengeAI>(row, true);
    star->RefreshTargets();
    EXPECT_EQ(star->TotalTargetBallCount, 10);
    EXPECT_EQ(star->EnemyLeftBallCount, 3);
}

TEST_F(Players, TutorialPocketStaysForEverySearch) {
    table.OpenTable();
    auto p = table.Make<Voru::Core::AI::TutorialEightBallAI>(row, true);
    p->SetTargetPockets(4);
    // The lock hits the very pocket the tutorial chose. Refreshing must keep it, where the
    // ordinary eight-ball player would drop it.
    table.manager->gameLogic->LockPocketIndex = {4};
    p->RefreshTargetList();
    EXPECT_EQ(PocketIds(*p), (std::vector<int>{4}));
    p->SetTargetPockets(9);
    EXPECT_TRUE(p->targetPocketListners.empty());
}

TEST_F(Players, StandardListInOrderAndTheAssistantStopsAfterAutoAim) {
    table.OpenTable();
    auto opponent = table.Make<EightBallAI>(row);
    auto assistant = table.Make<EightBallAI>(row, true);
    const auto kinds = [](const AIBase& p) {
        std::vector<const std::type_info*> k;
        for (const auto& s : p.AiLogicSolvers) {
            // typeid on a reference to the base gives the class of the actual solver, so the lists
            // are compared by exact type and order.
            const Voru::Core::AI::AiLogicSolverBase& solver = *s;
            k.push_back(&typeid(solver));
        }
        return k;
    };
    using namespace Voru::Core::AI;
    EXPECT_EQ(kinds(*opponent), (std::vector<const std::type_info*>{&typeid(MoveWhiteBallSolver),
                                                                    &typeid(AutoAimSolver), &typeid(MagicAimSolver),
                                                                    &typeid(EdgeAimSolver), &typeid(WorstSolver)}));
    EXPECT_EQ(kinds(*assistant),
              (std::vector<const std::type_info*>{&typeid(MoveWhiteBallSolver), &typeid(AutoAimSolver)}));
    // The placement's pocket table holds the open pockets at Init.
    table.manager->gameLogic->LockPocketIndex = {1, 4};
    // Made after the lock, because the table is filled once at Init. The cast below relies on the
    // placement solver being first in the list, as checked above.
    auto locked = table.Make<EightBallAI>(row);
    const auto& placement = static_cast<const MoveWhiteBallSolver&>(*locked->AiLogicSolvers.front());
    EXPECT_EQ(placement.randHoleIDIndex, (std::vector<int>{0, 2, 3, 5}));
}

TEST_F(Players, WholeDecisionsOnFixturePositions) {
    const float3 A = table.scene.Table().PocketListeners[0].P24CenterPoint3;
    // Points from the corner pocket towards the middle of the table. Ball 9 lies 0.3 out along it
    // and the cue ball of the first row another 0.3 behind, so the pot is dead straight.
    const float3 dir = Engine::normalizesafe(float3{-1.0f, 0.0f, 1.0f});
    const float3 nine = A + dir * 0.3f;
    struct Row {
        const char* name;
        std::function<void()> setUp;
        // The two flags are not read alike: potted = false only skips the pocket checks, while
        // placed is compared either way.
        bool potted;
        bool placed;
    };
    const Row rows[] = {
        {"straight pot",
         [&] {
             table.Place({{0, nine + dir * 0.3f}, {9, nine}, {2, {-0.8f, 0.0f, 0.3f}}}, true);
         },
         true, false},
        {"ball in hand",
         [&] {
             table.Place({{0, {-0.9f, 0.0f, -0.45f}}, {9, nine}, {2, {-0.8f, 0.0f, 0.3f}}}, true);
             // With groups set, 9 is the opponent's only ball, and the cue ball starts far off at
             // the other end, so a pot after moving it is the expected choice.
             table.manager->gameState().cueBallInHand = true;
         },
         true, true},
        {"break", [&] { table.Rack(); }, false, false},
        {"open table", [&] { table.OpenTable(); }, false, false},
        {"mid-game", [&] { table.MidGame(); }, false, false},
    };
    auto exact = row;
    exact.deviation = 10; // no aiming or power error
    for (const Row& r : rows) {
        r.setUp();
        // The flag is static and outlives the player; left set by the ball-in-hand row, it would
        // make the break row fail.
        AIBase::aiHasCueBallNewPos = false;
        auto p = table.Make<EightBallAI>(exact);
        ASSERT_TRUE(table.Decide(*p)) << r.name;
        EXPECT_NE(p->maxAISolve.targetBall, nullptr) << r.name;
        EXPECT_EQ(AIBase::aiHasCueBallNewPos, r.placed) << r.name;
        if (r.potted) {
            // The outcome is read from the evaluation table, not from the live one. The layout has
            // few balls, but the list is indexed by id, so 9 is the nine.
            EXPECT_EQ(table.ai->ballsListener[9]->pocketId, p->maxAISolve.holeId) << r.name;
            EXPECT_TRUE(table.ai->gameState().hasRightBallInPocket) << r.name;
        }
    }
}

TEST_F(Players, SameSeedSameShot) {
    struct Shot {
        float I, x, z, cuex, cuey;
        int hole;
        // Floats are compared exactly: the same seeds must give the same shot to the last bit, not
        // merely a close one.
        bool operator==(const Shot&) const = default;
    };
    const auto decide = [&] {
        // The table is laid out again and both seeds are set before the player is made, so nothing
        // the first decision changed there carries over to the second.
        table.MidGame();
        Voru::Core::Physics::Physics::Instance().randSeedAfterShot = 4242;
        Voru::Core::Physics::Physics::Instance().setSeed(777);
        auto p = table.Make<EightBallAI>(row);
        EXPECT_TRUE(table.Decide(*p));
        return Shot{p->I, p->x, p->z, p->Cuex, p->Cuey, p->holeId};
    };
    const Shot first = decide();
    EXPECT_EQ(decide(), first);
}

// A shot scored a second time in a search replays its first outcome instead of being
// simulated again, and a bounce of a shot run before is answered from the path it kept:
// the decision, the generator and what the evaluation simulator holds afterwards are
// those of simulating every candidate.
TEST_F(Players, ReplayedEvaluationsDecideAsSimulatedOnes) {
    struct Decision {
        float score, power, I, x, z, cuex, cuey, dAngle, tPowerRand, aDeviation;
        int hole, target, scored;
        // Catches a replay that draws more or fewer random numbers than the simulation it stands
        // for, even when the chosen shot is the same.
        std::int64_t rand;
        std::vector<float3> balls;
        std::vector<int> pockets;
        bool operator==(const Decision&) const = default;
    };
    auto strongest = Voru::Core::AI::AIParamHelper::GetParamModelByMatchIndex(562499);
    strongest.aiType = 1;
    const float3 nine = table.scene.Table().PocketListeners[0].P24CenterPoint3 + float3{-0.2f, 0.0f, 0.2f};
    struct Row {
        const char* name;
        std::function<void()> setUp;
        Voru::Core::AI::AIParamModel row;
    };
    const Row rows[] = {
        {"mid-game", [&] { table.MidGame(); }, row},
        {"mid-game, strongest row", [&] { table.MidGame(); }, strongest},
        {"open table", [&] { table.OpenTable(); }, row},
        {"ball in hand",
         [&] {
             table.Place({{0, {-0.9f, 0.0f, -0.45f}}, {9, nine}, {2, {-0.8f, 0.0f, 0.3f}}, {12, {0.6f, 0.0f, 0.1f}}},
                         true);
             table.manager->gameState().cueBallInHand = true;
         },
         row},
    };
    int replayed = 0;
    int answered = 0;
    for (const Row& r : rows) {
        const auto decide = [&](bool reuse, int& fullRuns, int& bounceRuns) {
            r.setUp();
            auto p = table.Make<EightBallAI>(r.row);
            // Seeded after the player is made, so the decision starts from the same generator
            // state in both modes whatever the construction drew.
            Voru::Core::Physics::Physics::Instance().randSeedAfterShot = 4242;
            Voru::Core::Physics::Physics::Instance().setSeed(777);
            // Reset here so that the counter holds only the runs of this decision.
            table.counter()->ResetCounts();
            AIBase::ReuseEvaluations = reuse;
            // The evaluation count is a running static total, so the decision's share is taken as
            // a difference.
            const int before = AIBase::TestEvaluateCount;
            EXPECT_TRUE(table.Decide(*p)) << r.name;
            // Static as well: put back at once so that reuse is on again for whatever runs next.
            AIBase::ReuseEvaluations = true;
            fullRuns = table.counter()->full;
            bounceRuns = table.counter()->bounce;
            const auto& best = p->maxAISolve;
            // Filled by position, so the values must follow the member order of Decision; the two
            // empty lists are completed in the loop below.
            Decision d{best.score,
                       best.power,
                       p->I,
                       p->x,
                       p->z,
                       p->Cuex,
                       p->Cuey,
                       p->dAngle,
                       p->tPowerRand,
                       p->aDeviation,
                       p->holeId,
                       best.targetBall != nullptr ? best.targetBall->ID : -1,
                       AIBase::TestEvaluateCount - before,
                       Voru::Core::Physics::Physics::Instance().randNow,
                       {},
                       {}};
            for (const auto& b : table.ai->ballsListener) {
                d.balls.push_back(b->PhysicsPosition);
                // A pocket id counts only for a ball that is out; the others get -1, so an id left
                // over from an earlier candidate makes no difference.
                d.pockets.push_back(b->ballIsOut ? b->pocketId : -1);
            }
            return d;
        };
        int simulated = 0;
        int reused = 0;
        int bounces = 0;
        int bouncesRun = 0;
        // The run with reuse off sets the standard. The number of scored candidates is part of the
        // comparison and must be equal, because a replayed shot still counts as scored; only the
        // simulator's own counts may fall.
        const Decision every = decide(false, simulated, bounces);
        const Decision once = decide(true, reused, bouncesRun);
        EXPECT_TRUE(once == every) << r.name;
        EXPECT_LE(reused, simulated) << r.name;
        EXPECT_LE(bouncesRun, bounces) << r.name;
        // Summed over the rows, since a single position may offer nothing to reuse. If both sums
        // stayed at zero, the equality above would have compared two identical full searches and
        // proved nothing about replay.
        replayed += simulated - reused;
        answered += bounces - bouncesRun;
    }
    EXPECT_GT(replayed, 0);
    EXPECT_GT(answered, 0);
}
