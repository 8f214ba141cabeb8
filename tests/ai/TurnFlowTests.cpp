// The opponent's turn: gates, turn factors, aiming and power error with retries,
// publishing in fixed point, waiting for the match, firing, and repeatability.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ai/AiLogicSolverBase.h"
#include "ai/WorstSolver.h"
#include "physics/BallListener.h"
#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "rules/BaseGameLogic.h"
#include "rules/PlayModeController.h"
#include "scenes/AiTable.h"

using Engine::float2;
using Engine::float3;
using Voru::App::AiTable;
using Voru::Core::AI::AIBase;
using Voru::Core::AI::AiLogicSolverBase;
using Voru::Core::Physics::BallListener;
using Voru::Core::Physics::MathHelper;
using Voru::Core::Physics::Physics;
using Voru::Core::Rule::PlayMode;
using Voru::Core::Rule::PlayModeController;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

// Submits one shot, scored by simulation, and counts the frames it is asked for.
class FixedShotSolver : public AiLogicSolverBase {
public:
    FixedShotSolver(AIBase& owner, int ball, float3 aimAt, float power, float2 tip, int pocket)
        : AiLogicSolverBase(owner), ball_(ball), aimAt_(aimAt), power_(power), tip_(tip), pocket_(pocket) {}
    Engine::Routine Solve() override {
        BallListener* b =
            ball_ >= 0 ? data._currentTableManager->ballsListener[static_cast<size_t>(ball_)].get() : nullptr;
        data.UpdateSolve(0.0f, power_, tip_, 0.0f, data.CalculateCuePivot(aimAt_), pocket_, b);
        co_return;
    }

private:
    int ball_;
    float3 aimAt_;
    float power_;
    float2 tip_;
    int pocket_;
};

// Scores its shots in turn at 2000, each at its ball's pot into pocket 0 (or the ball
// itself when there is none) with that ball and pocket named, and keeps the scores;
// submits none.
class ShotListSolver : public AiLogicSolverBase {
public:
    ShotListSolver(AIBase& owner, std::vector<std::pair<int, float2>> shots, std::vector<float>& scores)
        : AiLogicSolverBase(owner), shots_(std::move(shots)), scores_(scores) {}
    Engine::Routine Solve() override {
        for (const auto& [id, tip] : shots_) {
            const BallListener& ball = *data._currentTableManager->ballsListener[static_cast<size_t>(id)];
            float s = 0.0f;
            float3 ghost;
            const bool pot = data.CalculateShotScore(ball, data._tableData->PocketListeners[0], data.LiveBalls(),
                                                     data.WhiteBallPos, s, ghost);
            const float3 c = data.CalculateCuePivot(pot ? ghost : ball.PhysicsPosition);
            scores_.push_back(data.preScoreCalculate(0.0f, 2000.0f, tip.x, tip.y, 0.0f, c.z, c.x, id, false, 0));
        }
        co_return;
    }

private:
    std::vector<std::pair<int, float2>> shots_;
    std::vector<float>& scores_;
};

// Runs cue-ball bounces of one shot (towards the middle of the far long cushion, at
// half power) against each line in turn and keeps what they return; submits none.
class BounceListSolver : public AiLogicSolverBase {
public:
    BounceListSolver(AIBase& owner, std::vector<float> lines, std::vector<std::pair<bool, float>>& answers)
        : AiLogicSolverBase(owner), lines_(std::move(lines)), answers_(answers) {}
    Engine::Routine Solve() override {
        const float3 c = data.CalculateCuePivot(float3{0.0f, data.WhiteBallPos.y, -0.6f});
        for (const float line : lines_) {
            float result = 0.0f;
            const bool crossed =
                data.EvaluateWhiteBallBounce(true, line, result, data.AI_MaxPower * 0.5f, float2{c.z, c.x});
            answers_.emplace_back(crossed, result);
        }
        co_return;
    }

private:
    std::vector<float> lines_;
    std::vector<std::pair<bool, float>>& answers_;
};

class TurnFlow : public ::testing::Test {
protected:
    TurnFlow() {
        savedSwitch = P::DeviationSwitch;
        table.MidGame();
        table.scene.Game().GameLogic->SetTurn(1);
        Physics::Instance().randNow = 12345;
        Physics::Instance().randSeedAfterShot = 777;
    }
    ~TurnFlow() override { P::DeviationSwitch = savedSwitch; }

    // The opponent with one fixed shot: ball 9 into corner pocket 0 from the mid-game spot.
    std::unique_ptr<AiTable::Player> Opponent(float3 aimAt, float2 tip = {}, int ball = 9, int pocket = 0,
                                              Voru::Core::AI::AIParamModel row = Voru::App::DefaultRow()) {
        auto p = table.MakePlayer(row, [=](AiTable::Player& self) {
            self.AiLogicSolvers.push_back(std::make_unique<FixedShotSolver>(self, ball, aimAt, 2000.0f, tip, pocket));
        });
        return p;
    }
    float3 Ball(int id) const { return table.manager->ballsListener[static_cast<size_t>(id)]->PhysicsPosition; }

    // Runs frames (calling Update as the match does) until the shot is handed over.
    int PlayTurn(AIBase& p, bool allow = true) {
        p.CalculateAI();
        return table.RunFrames([&] {
            if (allow && p.ReadyForShot && !p.IsAITurn && p.HasCalculateAI) {
                p.StartAIShot();
            }
            p.Update();
            return !p.HasCalculateAI;
        });
    }

    AiTable table{VORU_CONTENT_DIR};
    int savedSwitch = 0;
};

} // namespace

TEST_F(TurnFlow, TurnFactorsOfSevenOfEight) {
    auto p = Opponent(Ball(9));
    PlayTurn(*p);
    EXPECT_EQ(p->targetList.size(), 7u);
    EXPECT_FLOAT_EQ(p->roundParam, 1.0f / 7.0f);
    EXPECT_EQ(p->moreLeftParam, 1.0f);
    EXPECT_FALSE(p->IsFirstAI); // aiType 1: no throw-away draw
    EXPECT_FALSE(p->IsMissionRound);
}

TEST_F(TurnFlow, ErrorFreeAtDeviationTen) {
    auto row = Voru::App::DefaultRow();
    row.deviation = 10;
    auto p = Opponent(Ball(9), {}, 9, 0, row);
    PlayTurn(*p);
    const float3 exact = Engine::normalizesafe(Ball(9) - p->WhiteBallPos);
    EXPECT_EQ(p->maxAISolve.cuePivot, exact);
    EXPECT_EQ(p->tPowerRand, 1.0f);
    EXPECT_EQ(p->aDeviation, 0.0f);
    EXPECT_EQ(p->I, std::max(2000.0f, p->AI_MinPower));
}

TEST_F(TurnFlow, ErrorCandidatesRetryWithShrinkingDeviation) {
    // Deviation 7 on the mid-game pot: an accepted candidate turns the aim by
    // h = cueDeviation * (1 - 0.25 * floor(k / 2)) off the exact direction.
    auto p = Opponent(Ball(9));
    PlayTurn(*p);
    const float spread = p->moreLeftParam * p->roundParam;
    const float aimLevel = 1.0f - 7.0f * 7.0f / 100.0f;
    const float cueDeviation = spread * P::AITotalDeviation * 0.00001f * aimLevel * 10.0f;
    const std::vector<float> factors = {1.0f, 1.0f, 0.75f, 0.75f, 0.5f, 0.5f, 0.25f, 0.25f};
    bool found = false;
    for (float f : factors) {
        found = found || p->aDeviation == cueDeviation * f;
    }
    EXPECT_TRUE(found) << p->aDeviation;
    EXPECT_GE(p->dAngle * p->dAngle, P::AIDeviationAngleLower * P::AIDeviationAngleLower);
    EXPECT_LE(std::fabs(p->dAngle), P::AIDeviationAngleUpper);
    // The power error stays within its band around 1 and within the limits.
    const float powerLevel = 10.0f - 7.0f;
    EXPECT_GE(p->tPowerRand, 1.0f - spread * P::AIPowerDeviationLower * powerLevel);
    EXPECT_LT(p->tPowerRand, 1.0f + spread * P::AIPowerDeviationUpper * powerLevel);
    EXPECT_GE(p->I, p->AI_MinPower);
    EXPECT_LE(p->I, p->AI_MaxPower);
}

TEST_F(TurnFlow, AllEightFoulingCandidatesKeepTheExactShot) {
    // Aimed at an empty cushion: every candidate misses every ball (a foul).
    const float3 away = table.manager->ballsListener[0]->PhysicsPosition + float3{0.0f, 0.0f, -1.0f};
    auto p = Opponent(away, {}, -1, -1);
    p->CalculateAI();
    // Eight evaluations with a frame after each rejected odd candidate: four frames
    // before the shot is published.
    const int frames = table.RunFrames([&] { return p->ReadyForShot; });
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(p->maxAISolve.cuePivot, away - p->WhiteBallPos);
    EXPECT_EQ(p->maxAISolve.power, 2000.0f);
    EXPECT_EQ(p->aDeviation, 0.0f);
    EXPECT_NE(p->dAngle, 0.0f);
}

TEST_F(TurnFlow, DeviationSwitchSkipsRetriesAndDeviatesTheShot) {
    P::DeviationSwitch = 1;
    auto p = Opponent(Ball(9));
    p->CalculateAI();
    EXPECT_EQ(table.RunFrames([&] { return p->ReadyForShot; }), 0); // no retry frames at all
    EXPECT_EQ(p->dAngle, 0.0f);
    EXPECT_EQ(p->tPowerRand, 0.0f);
    p->StartAIShot();
    table.RunFrames([&] {
        p->Update();
        return !p->HasCalculateAI;
    });
    const float bound = (10.0f - 7.0f) / 20.0f;
    EXPECT_GE(p->shotDeviation, -bound);
    EXPECT_LT(p->shotDeviation, bound);
    EXPECT_NE(p->shotDeviation, 0.0f);
    EXPECT_EQ(p->luaDeviation, MathHelper::Float2Int(p->shotDeviation));
}

TEST_F(TurnFlow, GatesOfASearch) {
    // A shot whose candidates all foul keeps the search going for a few frames.
    auto p = Opponent(table.manager->ballsListener[0]->PhysicsPosition + float3{0.0f, 0.0f, -1.0f}, {}, -1, -1);
    for (PlayMode mode : {PlayMode::Replay, PlayMode::OnLine, PlayMode::Custom}) {
        PlayModeController::playMode = mode;
        p->CalculateAI();
        EXPECT_FALSE(p->HasCalculateAI);
        EXPECT_EQ(table.listener.started, 0);
    }
    PlayModeController::playMode = PlayMode::PlayerAI;
    p->CalculateAI();
    ASSERT_TRUE(p->Caluculating);
    EXPECT_EQ(table.listener.started, 1);
    p->CalculateAI(); // ignored while searching
    EXPECT_EQ(table.listener.started, 1);
    // The opponent's limits are pushed to the physics.
    EXPECT_EQ(P::BaseForceValue, static_cast<int>(p->AI_MaxPower));
    EXPECT_EQ(P::MaxRotatePower, p->AI_MaxSpin);
    // Without a listener nothing is searched.
    AiTable::Player alone(table.scene.Game().TableDataController_.get(), nullptr, table.ai.get(), table.manager.get(),
                          table.scene.Game().GameLogic.get(), {}, nullptr);
    alone.Init(false, Voru::App::DefaultRow());
    alone.CalculateAI();
    EXPECT_EQ(alone.LogicTask(), Engine::Coroutine{});
    // The opponent keeps no suggestions.
    Engine::Debug::Capture log;
    EXPECT_EQ(alone.GetAutoAimResult(), nullptr);
    EXPECT_TRUE(log.Contains("maxAISolves is null !!"));
}

TEST_F(TurnFlow, PlayerAIFiresAfterTheAllowanceAndTheWait) {
    auto p = Opponent(Ball(9));
    p->CalculateAI();
    table.RunFrames([&] { return p->ReadyForShot; });
    EXPECT_FALSE(p->Caluculating);
    // Published, not allowed: never fired.
    table.RunFrames(
        [&] {
            p->Update();
            return false;
        },
        90);
    EXPECT_EQ(table.listener.aiShots, 0);
    p->StartAIShot();
    const float allowedAt = Engine::Time::time();
    table.RunFrames([&] {
        p->Update();
        return table.listener.aiShots > 0;
    });
    EXPECT_EQ(table.listener.aiShots, 1);
    EXPECT_GE(Engine::Time::time() - allowedAt, 0.1f + 0.5f);
    EXPECT_FALSE(p->IsAITurn);
    EXPECT_FALSE(p->HasCalculateAI);
    // Not on the opponent's turn of the live rules: never fired.
    table.scene.Game().GameLogic->SetTurn(0);
    auto q = Opponent(Ball(9));
    q->CalculateAI();
    table.RunFrames([&] { return q->ReadyForShot; });
    q->StartAIShot();
    table.RunFrames(
        [&] {
            q->Update();
            return false;
        },
        120);
    EXPECT_EQ(table.listener.aiShots, 1);
}

TEST_F(TurnFlow, PublishesFixedPointAndAnOpenPocketId) {
    table.manager->gameLogic->LockPocketIndex = {0, 1, 2};
    auto p = Opponent(Ball(9), {0.5f, -0.25f}, 9, -1);
    PlayTurn(*p);
    EXPECT_EQ(p->luaX, MathHelper::Float2Int(0.5f));
    EXPECT_EQ(p->luaZ, MathHelper::Float2Int(-0.25f));
    EXPECT_EQ(p->x, 0.5f); // ball radii, as the scripts hand them to the shot
    EXPECT_EQ(p->luaI, MathHelper::Float2Int(p->I));
    EXPECT_EQ(p->luaCuex, MathHelper::Float2Int(p->Cuex));
    EXPECT_EQ(p->Cuex, p->maxAISolve.cuePivot.z);
    EXPECT_EQ(p->Cuey, p->maxAISolve.cuePivot.x);
    EXPECT_EQ(p->luaCueBallX, MathHelper::Float2Int(p->WhiteBallPos.x));
    EXPECT_EQ(p->LuaWhiteBallPos, p->WhiteBallPos * 100000.0f);
    EXPECT_EQ(p->luaTargetBall, table.manager->ballsListener[9].get());
    // No pocket from the solvers: one of the open pockets by index, published as its id.
    EXPECT_TRUE(p->holeId == 3 || p->holeId == 4 || p->holeId == 5) << p->holeId;
    EXPECT_EQ(p->luaHoleId, p->holeId);
    // Nothing open: stays -1, and no draw is made for it.
    table.manager->gameLogic->LockPocketIndex = {0, 1, 2, 3, 4, 5};
    auto q = Opponent(Ball(9), {}, 9, -1);
    EXPECT_TRUE(q->targetPocketListners.empty());
    PlayTurn(*q);
    EXPECT_EQ(q->holeId, -1);
}

TEST_F(TurnFlow, FiredSpinShotEqualsTheLastEvaluationBitForBit) {
    PlayModeController::playMode = PlayMode::TwoAiBattle;
    auto p = Opponent(Ball(9), {0.5f, 0.5f});
    bool same = false;
    table.listener.onBattleShot = [&](const Voru::App::RecordingListener::Shot& s) {
        const float R = P::BallRadius;
        ASSERT_TRUE(
            table.manager->RunShot(s.I, R * s.x, R * s.z, s.phi, {s.pivotx, s.pivotz}, s.deviation, true, s.randSeed));
        same = true;
        for (size_t i = 0; i < table.manager->ballsListener.size(); ++i) {
            const BallListener& fired = *table.manager->ballsListener[i];
            const BallListener& judged = *table.ai->ballsListener[i];
            same = same && fired.PhysicsPosition == judged.PhysicsPosition && fired.pocketId == judged.pocketId;
        }
    };
    PlayTurn(*p);
    ASSERT_EQ(table.listener.battleShots.size(), 1u);
    EXPECT_EQ(table.listener.battleShots[0].x, 0.5f);
    EXPECT_EQ(table.listener.battleShots[0].randSeed, Physics::Instance().randSeedAfterShot);
    EXPECT_TRUE(same);
    EXPECT_EQ(table.listener.aiShots, 0);
}

TEST_F(TurnFlow, SameSeedSameShotFreshOrReused) {
    const auto decide = [&](AIBase& p) {
        Physics::Instance().randNow = 4242;
        Physics::Instance().randSeedAfterShot = 999;
        PlayTurn(p);
        return std::vector<int>{p.luaI,
                                p.luaX,
                                p.luaZ,
                                p.luaCuex,
                                p.luaCuey,
                                p.luaHoleId,
                                p.luaDeviationAngle,
                                p.luaTempPowerRand,
                                p.luaDirDeviation};
    };
    auto reused = Opponent(Ball(9), {0.0f, 0.5f});
    const auto first = decide(*reused);
    const auto again = decide(*reused);
    auto fresh = Opponent(Ball(9), {0.0f, 0.5f});
    const auto other = decide(*fresh);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first, other);
}

// Without a target ball the fired shot is not evaluated again, so the evaluation
// simulator keeps what the search's last evaluation left: a replayed one is simulated
// once more for it, the generator staying where the replay put it.
TEST_F(TurnFlow, ReplayedEvaluationsScoreAndLeaveTheSimulatorAsSimulatedOnes) {
    P::DeviationSwitch = 1; // no error candidates after the solvers
    struct Turn {
        std::vector<float> scores;
        std::vector<float3> balls;
        std::vector<int> pockets;
        bool hitRight, rightInPocket;
        std::int64_t rand;
        float cuex, cuey, deviation;
        int fullRuns;
        bool operator==(const Turn&) const = default;
    };
    const auto play = [&](bool reuse) {
        table.MidGame();
        const std::vector<std::pair<int, float2>> shots = {{9, {}}, {10, {0.5f, -0.5f}}, {9, {}}, {10, {0.5f, -0.5f}}};
        Turn t{};
        auto p = table.MakePlayer(Voru::App::DefaultRow(), [&](AiTable::Player& self) {
            self.AiLogicSolvers.push_back(std::make_unique<ShotListSolver>(self, shots, t.scores));
        });
        Physics::Instance().randNow = 4242;
        table.ai->ResetCounts();
        AIBase::ReuseEvaluations = reuse;
        PlayTurn(*p);
        AIBase::ReuseEvaluations = true;
        t.hitRight = table.ai->gameState().cueBallHasHitRightBall;
        t.rightInPocket = table.ai->gameState().hasRightBallInPocket;
        t.rand = Physics::Instance().randNow;
        t.cuex = p->Cuex;
        t.cuey = p->Cuey;
        t.deviation = p->shotDeviation;
        t.fullRuns = table.ai->full;
        for (const auto& b : table.ai->ballsListener) {
            t.balls.push_back(b->PhysicsPosition);
            t.pockets.push_back(b->ballIsOut ? b->pocketId : -1);
        }
        return t;
    };
    const Turn every = play(false);
    Turn once = play(true);
    EXPECT_EQ(every.fullRuns, 4);
    EXPECT_EQ(once.fullRuns, 3); // two replays, the last one simulated again
    once.fullRuns = every.fullRuns;
    EXPECT_TRUE(once == every);
    ASSERT_EQ(every.scores.size(), 4u);
    EXPECT_GT(every.scores[0], 50.0f); // ball 9 potted as named, scored in full
    EXPECT_FALSE(every.rightInPocket); // the last shot's state
}

// Bounces of a shot already run are answered from its kept path; when the search's last
// one was, it is run once more, so the evaluation simulator holds what running every
// bounce leaves, the generator included.
TEST_F(TurnFlow, AnsweredBouncesLeaveTheSimulatorAsRunOnes) {
    P::DeviationSwitch = 1;
    struct Turn {
        std::vector<std::pair<bool, float>> answers;
        float3 cue, v;
        float result;
        int hits, frames, bounceRuns;
        std::int64_t rand;
        bool operator==(const Turn&) const = default;
    };
    const auto play = [&](bool reuse) {
        table.MidGame();
        Turn t{};
        // Never crossed (its path is kept whole), then two lines the ball crosses.
        auto p = table.MakePlayer(Voru::App::DefaultRow(), [&](AiTable::Player& self) {
            self.AiLogicSolvers.push_back(
                std::make_unique<BounceListSolver>(self, std::vector<float>{40.0f, 0.1f, -0.2f}, t.answers));
        });
        Physics::Instance().randNow = 4242;
        table.ai->ResetCounts();
        AIBase::ReuseEvaluations = reuse;
        PlayTurn(*p);
        AIBase::ReuseEvaluations = true;
        const BallListener& cue = *table.ai->ballsListener[0];
        t.cue = cue.PhysicsPosition;
        t.v = cue.v;
        t.result = table.ai->wbbResult;
        t.hits = table.ai->wbbHitCount;
        t.frames = table.ai->frameCount;
        t.bounceRuns = table.ai->bounce;
        t.rand = Physics::Instance().randNow;
        return t;
    };
    const Turn every = play(false);
    Turn once = play(true);
    EXPECT_EQ(every.bounceRuns, 3);
    EXPECT_EQ(once.bounceRuns, 2); // two answered, the last one run again
    once.bounceRuns = every.bounceRuns;
    EXPECT_TRUE(once == every);
    ASSERT_EQ(every.answers.size(), 3u);
    EXPECT_FALSE(every.answers[0].first);
    EXPECT_TRUE(every.answers[1].first);
    EXPECT_TRUE(every.answers[2].first);
}

TEST_F(TurnFlow, OnDisableStopsTheSearch) {
    auto p = Opponent(Ball(9));
    p->CalculateAI();
    ASSERT_TRUE(Engine::Coroutines::IsRunning(p->LogicTask()));
    p->OnDisable();
    EXPECT_EQ(table.listener.stopped, 1);
    p->StartAIShot();
    p->PerformanceOver = true;
    table.RunFrames([] { return false; }, 60);
    EXPECT_EQ(table.listener.aiShots, 0);
    // A new search after publishing restarts the whole search (the old task is stopped).
    p->Caluculating = false;
    p->CalculateAI();
    table.RunFrames([&] { return p->ReadyForShot; });
    p->CalculateAI();
    EXPECT_EQ(table.listener.stopped, 2);
}

TEST_F(TurnFlow, NoviceThrowAwayAndMissionTurnsByGameProgressAndRating) {
    auto row = Voru::App::DefaultRow();
    row.aiType = 0; // a novice
    auto p = Opponent(Ball(9), {}, 9, 0, row);
    // The chance is clamp01(progress ^ AIRoundNewBeePow): with the exponent 0 always,
    // with no progress (all seven of seven left) never.
    const float newBee = P::AIRoundNewBeePow;
    P::AIRoundNewBeePow = 0.0f;
    PlayTurn(*p);
    EXPECT_TRUE(p->IsFirstAI);
    P::AIRoundNewBeePow = newBee;
    p->TotalTargetBallCount = 7;
    PlayTurn(*p);
    EXPECT_FALSE(p->IsFirstAI);
    // Mission turns: the chance is AIMissionAbilityMin + (Max - Min) / (10^((1600 - Elo)/400) + 1).
    const float min = P::AIMissionAbilityMin;
    const float max = P::AIMissionAbilityMax;
    P::AIMissionAbilityMin = 100.0f;
    P::AIMissionAbilityMax = 100.0f;
    PlayTurn(*p);
    EXPECT_TRUE(p->IsMissionRound);
    P::AIMissionAbilityMin = 0.0f;
    P::AIMissionAbilityMax = 100.0f;
    p->AI_Elo = -100000.0f; // hopeless rating: no chance
    PlayTurn(*p);
    EXPECT_FALSE(p->IsMissionRound);
    P::AIMissionAbilityMin = min;
    P::AIMissionAbilityMax = max;
}

TEST_F(TurnFlow, ADestroyedPlayerEndsItsSearchAndTheSolverItAwaits) {
    auto p = table.MakePlayer(Voru::App::DefaultRow(), [](AiTable::Player& self) {
        self.AiLogicSolvers.push_back(std::make_unique<Voru::Core::AI::WorstSolver>(self));
    });
    p->CalculateAI();
    table.RunFrames([] { return false; }, 2); // the fallback solver pauses a frame per shot
    ASSERT_TRUE(p->Caluculating);
    // The search, the solver it awaits and the solver's per-ball routine.
    EXPECT_EQ(Engine::Coroutines::RunningCount(), 3);
    p.reset();
    EXPECT_EQ(Engine::Coroutines::RunningCount(), 0);
    table.RunFrames([] { return false; }, 30);
    EXPECT_EQ(table.listener.aiShots, 0);
}
