/*
 * Supplies the solvers' shared defaults: a search that proposes nothing, the choice of balls to
 * try and the test-match check.
 */
#include "ai/AiLogicSolverBase.h"

#include "ai/AIBase.h"
#include "rules/PlayModeController.h"

namespace Voru::Core::AI {

using Rule::PlayModeController;

Engine::Routine AiLogicSolverBase::Solve() {
    co_return;
}

std::vector<Physics::BallListener*> AiLogicSolverBase::CandidateBalls() const {
    // An empty list leaves here, so front() below has an element.
    if (PlayModeController::isEightBall() || data.targetList.empty()) {
        return data.targetList;
    }
    return {data.targetList.front()};
}

bool AiLogicSolverBase::IsTestMatch() {
    return PlayModeController::playMode == Rule::PlayMode::TwoAiBattle;
}

} // namespace Voru::Core::AI
