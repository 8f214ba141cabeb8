/*
 * Fills the solver list and target list through the shared helpers, with TotalBalls as count.
 */
#include "ai/LuckyBoomAI.h"

#include "ai/detail/PlayerLists.h"

namespace Voru::Core::AI {

void LuckyBoomAI::InitAiLogicSolversList() {
    detail::AddStandardSolvers(*this);
}

void LuckyBoomAI::RefreshTargets() {
    detail::TakeAllBallsButCue(*this, TotalBalls);
}

} // namespace Voru::Core::AI
