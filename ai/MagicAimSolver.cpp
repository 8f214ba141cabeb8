/*
 * Works each object-ball and pocket pair backwards: BalltoPocket gives the point T1 from which the
 * object ball must be struck, a candidate ball is tested as the striker at T1, and a second
 * contact point T2 is laid behind that candidate for the cue ball. Solve makes one random draw for
 * the whole run, then awaits the pairs one after another. A shot that passes goes to grid_, which
 * is built on the same data.
 */
#include "ai/MagicAimSolver.h"

#include "ai/AIBase.h"
#include "physics/BallListener.h"
#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "rules/EightBallGameState.h"
#include "rules/PlayModeController.h"
#include "simulation/PhysicsPredictionBase.h"

namespace Voru::Core::AI {

using Engine::float3;
using Physics::MathHelper;
using Rule::PlayModeController;
using P = Physics::PhysicsStaticParams;

Engine::Routine MagicAimSolver::Solve() {
    const float r = Physics::Physics::Instance().getRand(0.0f, 10000.0f);
    // The draw is scaled to 0..1 and compared with the percentage: at 30, a draw of 2500 gives
    // 0.25 and goes on, while 4000 gives 0.4 and stops.
    if (r / 10000.0f > data.ComboShotProbability / 100.0f || data.targetList.empty() || data._tableData == nullptr) {
        co_return;
    }
    // Copied because the loop suspends, and a change to targetList meanwhile would invalidate its
    // iterators.
    const std::vector<Physics::BallListener*> balls = data.targetList;
    for (Physics::BallListener* ball : balls) {
        for (const Physics::PocketListener& pocket : data._tableData->PocketListeners) {
            co_await CalculateMaxScore(ball, pocket);
        }
    }
}

Engine::Routine MagicAimSolver::CalculateMaxScore(Physics::BallListener* ball, const Physics::PocketListener& hole) {
    if (ball == nullptr || ball->ID == 0 || ball->ballIsOut || data._currentTableManager == nullptr) {
        co_return;
    }
    const bool groups = data.TableState().playersHasBallType;
    if (!groups && PlayModeController::isEightBall()) {
        co_return;
    }
    const auto& live = data.LiveBalls();
    float3 T1;
    bool inPocket = false;
    if (!data.BalltoPocket(*ball, hole, live, T1, inPocket)) {
        co_return;
    }
    const float Eps = MathHelper::eps;
    const float twoR = 2.0f * P::BallRadius;
    const float3 b = ball->PhysicsPosition;
    for (Physics::BallListener* B : CandidateBalls()) {
        if (B == ball) {
            continue;
        }
        const float3 bp = B->PhysicsPosition;
        const float h = Engine::dot(b - T1, bp - T1);
        // The intermediate ball must lie on the far side of T1 from the object ball, or it could
        // not drive it forward.
        if (!inPocket && h > 0.0f) {
            co_return;
        }
        const float l = Engine::length(bp - T1);
        if (l < Eps) {
            co_return;
        }
        if (data.FindAnyBallInRectWithout2Ball(bp, T1, ball->ID, B->ID, live)) {
            co_return;
        }
        float c1 = 0.5f;
        if (!inPocket) {
            const float lb = Engine::length(b - T1);
            // Cosine of the first cut: 1 for a straight hit, 0.5 at 60 degrees. With inPocket the
            // fixed 0.5 is used instead.
            c1 = lb > Eps ? -h / lb / l : 0.0f;
        }
        const float3 T2 = bp + twoR * (bp - T1) / l;
        for (const float3& offset : data.Dv) {
            if (data.CheckOutOfWalls(T2 + offset)) {
                co_return;
            }
        }
        const float t = Engine::dot(bp - T2, data.WhiteBallPos - T2);
        if (t > 0.0f) {
            co_return;
        }
        const float d = Engine::length(data.WhiteBallPos - T2);
        if (d < Eps) {
            co_return;
        }
        if (data.FindAnyBallInRect(data.WhiteBallPos, T2, B->ID, live)) {
            co_return;
        }
        targetpos = T2;
        // t is not positive here, so -t gives the second cut's cosine. A cosine of 0.8 with c1 at
        // 0.5 rates the shot 0.4.
        const float s = (-t / Engine::length(bp - T2) / d) * c1;
        co_await grid_.Submit(s, T2 - data.WhiteBallPos, hole.id, ball, groups);
    }
}

} // namespace Voru::Core::AI
