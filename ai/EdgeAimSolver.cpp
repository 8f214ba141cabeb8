/*
 * Finds kick shots by bisecting the aim point along each of the four cushions until the simulated
 * rebound passes through a target point. Solve draws once against KickShotProbability, then tries
 * each candidate ball as a plain hit and with every pocket. Both CalculateMaxScore overloads apply
 * the same gate, choose the target point and rating, and leave the search to EdgeSolve, which
 * submits one candidate per cushion.
 */
#include "ai/EdgeAimSolver.h"

#include <algorithm>

#include "ai/AIBase.h"
#include "physics/BallListener.h"
#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "rules/EightBallGameState.h"
#include "rules/PlayModeController.h"
#include "simulation/PhysicsPredictionBase.h"

namespace Voru::Core::AI {

using Engine::float2;
using Engine::float3;
using Physics::MathHelper;
using Rule::PlayModeController;

namespace {

bool EightBallWithoutGroups(const AIBase& data) {
    return PlayModeController::isEightBall() && !data.TableState().playersHasBallType;
}

} // namespace

Engine::Routine EdgeAimSolver::Solve() {
    const float r = Physics::Physics::Instance().getRand(0.0f, 10000.0f);
    // With KickShotProbability 30, a draw of 2500 (0.25) goes on and a draw of 4000 (0.4) ends the
    // search.
    if (r / 10000.0f > data.KickShotProbability / 100.0f || data.targetList.empty() ||
        data._currentTableManager == nullptr || data._tableData == nullptr || EightBallWithoutGroups(data)) {
        co_return;
    }
    for (Physics::BallListener* ball : CandidateBalls()) {
        co_await CalculateMaxScore(ball);
        for (const Physics::PocketListener& pocket : data._tableData->PocketListeners) {
            co_await CalculateMaxScore(ball, pocket);
        }
    }
}

bool EdgeAimSolver::Gate(const Physics::BallListener* ball) const {
    // Tested again for each attempt, so a score above 190 found midway stops the remaining kicks;
    // exactly 190 does not.
    return ball != nullptr && ball->ID != 0 && !ball->ballIsOut && data.maxAISolve.score <= SkipScore &&
           data._currentTableManager != nullptr && !EightBallWithoutGroups(data);
}

Engine::Routine EdgeAimSolver::CalculateMaxScore(Physics::BallListener* ball) {
    if (!Gate(ball)) {
        co_return;
    }
    const auto& pockets = data._tableData->PocketListeners;
    co_await EdgeSolve(ball->PhysicsPosition, ball, pockets.empty() ? nullptr : &pockets.front(), 0.0f, false);
}

Engine::Routine EdgeAimSolver::CalculateMaxScore(Physics::BallListener* ball, const Physics::PocketListener& hole) {
    if (!Gate(ball)) {
        co_return;
    }
    float3 T;
    bool inPocket = false;
    if (!data.BalltoPocket(*ball, hole, data.LiveBalls(), T, inPocket)) {
        co_return;
    }
    // Rating used when BalltoPocket reports inPocket, where no cut is computed.
    float a = 0.5f;
    if (!inPocket) {
        const float3 toBall = ball->PhysicsPosition - T;
        const float3 toCue = data.WhiteBallPos - T;
        // The cut cosine at T; no sign test. A cue ball on T has no cut: 0.
        const float n = Engine::length(toBall) * Engine::length(toCue);
        // Ball and cue ball on opposite sides of T give 1, a straight pot; a right angle gives 0.
        a = Engine::length(toBall) > MathHelper::eps && n > 0.0f ? -Engine::dot(toBall, toCue) / n : 0.0f;
    }
    co_await EdgeSolve(T, ball, &hole, a, true);
}

// T is passed by value, so it lives in the coroutine frame and stays valid across the pauses.
Engine::Routine EdgeAimSolver::EdgeSolve(float3 T, Physics::BallListener* ball, const Physics::PocketListener* hole,
                                         float score, bool isAim) {
    int maxTimes = 10 * data.AI_CueFlip;
    if (!isAim) {
        // A plain hit gets at least 20 steps: with AI_CueFlip 1 a pot search has 10 and a hit
        // search 20.
        maxTimes = std::max(maxTimes, 20);
    }
    const bool test = IsTestMatch();
    const float Eps = MathHelper::eps;
    const float power = data.AI_MaxPower * 0.5f;
    // A cut rating of 0.8 with AI_CueFlip 3 gives 0.8 - 10 + 3 = -6.2.
    const float prior = score - 10.0f + static_cast<float>(data.AI_CueFlip);
    const int holeId = hole != nullptr ? hole->id : -1;
    float mid = 0.0f;

    // One bisection along an aim line. longCushion: aim points (mid, T.y, sgn Z), the
    // rebound measured on the line z = T.z; else (sgn X, T.y, mid) and x = T.x.
    const auto aimPoint = [&](bool longCushion, float sgn, float m) {
        return longCushion ? float3{m, T.y, sgn * Z} : float3{sgn * X, T.y, m};
    };
    // The passes run in the order z = -Z, z = +Z, x = -X, x = +X.
    for (int pass = 0; pass < 4; ++pass) {
        const bool longCushion = pass < 2;
        const float sgn = pass % 2 == 0 ? -1.0f : 1.0f;
        const float bound = longCushion ? X : Z;
        // The long cushions skip their step pauses in the test match; the short ones
        // pause in every mode.
        const bool stepPause = !longCushion || !test;
        float left = -bound;
        float right = bound;
        int cnt = 0;
        while (right > left + Eps && cnt < maxTimes) {
            if (cnt % 10 == 0 && stepPause) {
                co_await PauseFrame();
            }
            mid = (left + right) / 2.0f;
            cnt += 1;
            const float3 cuePivot = aimPoint(longCushion, sgn, mid) - data.WhiteBallPos;
            float res = 0.0f;
            const bool crossed = data.EvaluateWhiteBallBounce(longCushion, longCushion ? T.z : T.x, res, power,
                                                              float2{cuePivot.z, cuePivot.x});
            // Without a crossing there is no side to continue on, so the bisection ends and the
            // last mid is the one submitted.
            if (!crossed) {
                break;
            }
            // Relies on the rebound moving the same way as the aim point. With T.x 0.2 and a
            // crossing at 0.5 for mid 0, right becomes 0 and the next mid is about -0.56.
            if ((longCushion ? T.x : T.z) < res) {
                right = mid;
            } else {
                left = mid;
            }
        }
        data.UpdateSolve(prior, power, float2{}, 0.0f, aimPoint(longCushion, sgn, mid) - data.WhiteBallPos, holeId,
                         ball);
        if (!test) {
            co_await PauseFrame();
        }
    }
}

} // namespace Voru::Core::AI
