#pragma once

#include "ai/AiLogicSolverBase.h"

namespace Voru::Core::AI {

// The last solver of every shooting list, so the opponent always has a shot: a
// full-power centre hit on each candidate ball, five hits spread over the window in
// which the cue ball reaches it first, and (by BankShotProbability, once groups are
// set) half-power cut shots that the two-ball evaluation shows to pot it.
class WorstSolver : public AiLogicSolverBase {
public:
    using AiLogicSolverBase::AiLogicSolverBase;

    // A stored score above this skips the solver for the remaining balls.
    static constexpr float SkipScore = 190.0f;

    Engine::Routine Solve() override;
    Engine::Routine CalculateWorstShot(Physics::BallListener* ball);
};

} // namespace Voru::Core::AI
