/*
 * Fills the solver and target lists through the shared helpers, reporting a fixed total of ten.
 */
#include "ai/StarChallengeAI.h"

#include "ai/detail/PlayerLists.h"

namespace Voru::Core::AI {

void StarChallengeAI::InitAiLogicSolversList() {
    detail::AddStandardSolvers(*this);
}

void StarChallengeAI::RefreshTargets() {
    detail::TakeAllBallsButCue(*this, TotalBalls);
}

} // namespace Voru::Core::AI
