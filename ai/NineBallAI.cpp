/*
 * Chooses between two target lists by isAutoAim: the shared helper's list, or the single ball
 * named by the live nine-ball rules.
 */
#include "ai/NineBallAI.h"

#include "ai/detail/PlayerLists.h"
#include "physics/BallListener.h"
#include "rules/NineBallGameLogic.h"
#include "simulation/PhysicsPredictionBase.h"

namespace Voru::Core::AI {

void NineBallAI::InitAiLogicSolversList() {
    detail::AddStandardSolvers(*this);
}

void NineBallAI::RefreshTargets() {
    if (!isAutoAim) {
        detail::TakeAllBallsButCue(*this, 9);
        return;
    }
    // Cleared before the checks, so missing rules, a missing table or an unusable id leaves an
    // empty list instead of last turn's ball.
    targetList.clear();
    TotalTargetBallCount = 9;
    const auto* rules = dynamic_cast<const Rule::NineBallGameLogic*>(detail::LiveRules(*this));
    if (rules == nullptr || _currentTableManager == nullptr) {
        return;
    }
    const int id = rules->GetTargetBallId();
    const auto& balls = _currentTableManager->ballsListener;
    if (id >= 0 && id <= MaxTargetId && static_cast<size_t>(id) < balls.size()) {
        targetList.push_back(balls[static_cast<size_t>(id)].get());
    }
}

} // namespace Voru::Core::AI
