/*
 * Proposes straight shots and works in one of three modes. At the opening break it writes one
 * fixed shot; for the assistant it rates each target and pocket without simulation and records the
 * results one by one; otherwise it passes each feasible pot to the shot grid, which tries power
 * and spin variants. CalculateMaxScore serves the last two modes, and its flag selects between
 * them.
 */
#include "ai/AutoAimSolver.h"

#include "ai/AIBase.h"
#include "physics/BallListener.h"
#include "physics/Physics.h"
#include "physics/table/PocketListener.h"
#include "rules/EightBallGameState.h"
#include "simulation/PhysicsPredictionBase.h"

namespace Voru::Core::AI {

using Engine::float2;
using Engine::float3;

Engine::Routine AutoAimSolver::Solve() {
    if (data._currentTableManager == nullptr) {
        co_return;
    }
    if (data.TableState().tableIsOpened) {
        // The break: a fixed full-power shot along the long axis, also for the assistant.
        MaxAISolve& best = data.maxAISolve;
        best.holeId = Physics::Physics::Instance().getRand(0, 6);
        best.score = BreakScore;
        const auto& balls = data.LiveBalls();
        best.targetBall = balls.empty() ? nullptr : balls.front();
        best.power = data.AI_MaxPower;
        // Only the direction along +x matters here; no ball position enters the break shot.
        best.cuePivot = float3{100.0f, 0.0f, 0.0f};
        data.ChangeBallPivot(0.0f, 0.0f);
        best.cueDisplacement = float2{};
        co_return;
    }
    // A copy: the lists are refreshed only between searches, but a script may call in.
    const std::vector<Physics::PocketListener*> pockets = data.targetPocketListners;
    if (data.isAutoAim) {
        const std::vector<Physics::BallListener*> balls = data.targetList;
        for (Physics::BallListener* ball : balls) {
            for (const Physics::PocketListener* pocket : pockets) {
                co_await CalculateMaxScore(ball, *pocket, true);
                data.AddMaxAISolve();
            }
        }
        co_return;
    }
    if (data.targetList.empty()) {
        co_return;
    }
    for (Physics::BallListener* ball : CandidateBalls()) {
        for (const Physics::PocketListener* pocket : pockets) {
            co_await CalculateMaxScore(ball, *pocket, false);
        }
    }
}

Engine::Routine AutoAimSolver::CalculateMaxScore(Physics::BallListener* ball, const Physics::PocketListener& hole,
                                                 bool isUpdateEveryScore) {
    // The cue ball and balls already out are never targets.
    if (ball == nullptr || ball->ID == 0 || ball->ballIsOut) {
        co_return;
    }
    float s = 0.0f;
    // On success this fills s with the rating and targetpos with the ghost point, so neither is
    // used after a failure.
    if (!data.CalculateShotScore(*ball, hole, data.LiveBalls(), data.WhiteBallPos, s, targetpos)) {
        co_return;
    }
    // Computed before the co_await below, because targetpos is a member that the next pair
    // overwrites.
    const float3 cuePivot = targetpos - data.WhiteBallPos;
    if (isUpdateEveryScore) {
        // No comparison with the previous score: the assistant wants each pair's own result, not
        // the best one.
        MaxAISolve& best = data.maxAISolve;
        best.holeId = hole.id;
        best.targetBall = ball;
        best.score = s + 20.0f;
        best.power = data.AI_MaxPower;
        best.cuePivot = cuePivot;
        data.ChangeBallPivot(0.0f, 0.0f);
        best.cueDisplacement = float2{};
        co_return;
    }
    co_await grid_.Submit(s, cuePivot, hole.id, ball, true);
}

} // namespace Voru::Core::AI
