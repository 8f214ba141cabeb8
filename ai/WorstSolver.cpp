/*
 * Submits simple shots at the candidate balls with negative priors, which rise from -10 for the
 * straight hit through -8 for the spread hits to -5 for simulated pots. The later kinds need a
 * live table and a contact window, the last also needs the groups to be set.
 */
#include "ai/WorstSolver.h"

#include <cmath>

#include "ai/AIBase.h"
#include "physics/BallListener.h"
#include "physics/Physics.h"
#include "rules/EightBallGameState.h"
#include "simulation/PhysicsPredictionBase.h"

namespace Voru::Core::AI {

using Engine::float2;
using Engine::float3;

namespace {

Physics::Physics& Phy() {
    return Physics::Physics::Instance();
}

// The aim c turned by theta radians about the vertical axis.
float3 Rotate(float3 c, float theta) {
    // With theta = pi/2 the aim (0, 0, 1) becomes (1, 0, 0): positive angles turn +z towards +x,
    // and the length is kept.
    const float cs = static_cast<float>(std::cos(static_cast<double>(theta)));
    const float sn = static_cast<float>(std::sin(static_cast<double>(theta)));
    return {c.x * cs + c.z * sn, c.y, c.z * cs - c.x * sn};
}

} // namespace

Engine::Routine WorstSolver::Solve() {
    if (data.targetList.empty()) {
        co_return;
    }
    for (Physics::BallListener* ball : CandidateBalls()) {
        co_await CalculateWorstShot(ball);
    }
}

Engine::Routine WorstSolver::CalculateWorstShot(Physics::BallListener* ball) {
    if (data.maxAISolve.score > SkipScore) {
        co_return;
    }
    const bool pause = !IsTestMatch();
    const float3 c = ball->PhysicsPosition - data.WhiteBallPos;
    // Submitted before the checks below, so a ball with no contact window still gets this one
    // shot. The -1 stands where a pocket id would go.
    data.UpdateSolve(-10.0f, data.AI_MaxPower, float2{}, 0.0f, c, -1, ball);
    if (pause) {
        co_await PauseFrame();
    }
    if (data._currentTableManager == nullptr) {
        co_return;
    }
    const float2 window = data.CanHitBall(*ball, data.LiveBalls());
    const float lo = window.x;
    const float hi = window.y;
    // Written as a negation so that a NaN bound ends the method too, as does an empty window.
    if (!(lo < hi)) {
        co_return;
    }
    for (int i = 0; i < 5; ++i) {
        // One random draw per fifth of the window keeps the aims spread out: i = 2 draws r from
        // 0.4 to 0.6, which in a window of -0.1 to 0.1 turns the aim by -0.02 to 0.02.
        const float r = Phy().getRand(static_cast<float>(i) / 5.0f, static_cast<float>(i + 1) / 5.0f);
        const float3 aim = Rotate(c, lo + (hi - lo) * r);
        data.UpdateSolve(-8.0f, data.AI_MaxPower, float2{}, 0.0f, aim, -1, ball);
        if (pause) {
            co_await PauseFrame();
        }
    }
    if (!data.TableState().playersHasBallType) {
        co_return;
    }
    // A probability of 30 lets the cut shots through when the draw, scaled to 0..1, is at most
    // 0.3.
    if (Phy().getRand(0.0f, 10000.0f) / 10000.0f > data.BankShotProbability / 100.0f) {
        co_return;
    }
    // With AI_BallFlip at 0 the loop does not run, so the division by N is not reached.
    const int N = 5 * data.AI_BallFlip;
    const float half = data.AI_MaxPower * 0.5f;
    for (int i = 0; i < N; ++i) {
        const float r = Phy().getRand(static_cast<float>(i) / static_cast<float>(N),
                                      static_cast<float>(i + 1) / static_cast<float>(N));
        const float3 aim = Rotate(c, lo + (hi - lo) * r);
        // The direction goes in as (z, x), not (x, z).
        const bool potted = data.EvaluateTwoBall(ball->ID, half, float2{aim.z, aim.x});
        if (potted) {
            data.UpdateSolve(-5.0f, half, float2{}, 0.0f, aim, -1, ball);
        }
        if (pause) {
            co_await PauseFrame();
        }
    }
}

} // namespace Voru::Core::AI
