/*
 * Visits the targets in list order while the best stored score is below 2; the step for one ball
 * returns at once.
 */
#include "ai/UnlockSnookerSolver.h"

#include "ai/AIBase.h"

namespace Voru::Core::AI {

Engine::Routine UnlockSnookerSolver::Solve() {
    if (!(data.maxAISolve.score < 2.0f)) {
        co_return;
    }
    // A copy, so the loop survives a list rebuilt during a suspension.
    const std::vector<Physics::BallListener*> balls = data.targetList;
    for (size_t i = 0; i < balls.size(); ++i) {
        co_await UnlockSnooker(balls[i], static_cast<int>(i));
    }
}

Engine::Routine UnlockSnookerSolver::UnlockSnooker(Physics::BallListener* /*ball*/, int /*id*/) {
    co_return;
}

} // namespace Voru::Core::AI
