#pragma once

#include "ai/AiLogicSolverBase.h"

namespace Voru::Core::AI {

// The slot for escaping a snooker. It proposes nothing, and no per-mode list holds it.
class UnlockSnookerSolver : public AiLogicSolverBase {
public:
    using AiLogicSolverBase::AiLogicSolverBase;

    Engine::Routine Solve() override;
    Engine::Routine UnlockSnooker(Physics::BallListener* ball, int id);
};

} // namespace Voru::Core::AI
