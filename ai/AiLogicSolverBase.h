#pragma once

#include <vector>

#include "platform/engine/Coroutine.h"

namespace Voru::Core::Physics {
class BallListener;
}

namespace Voru::Core::AI {

class AIBase;

// One solver of the opponent's list: proposes shots of one kind, rates them and leaves
// the best one so far in the player's maxAISolve. Solvers share state only through the
// player (observed; it owns its solvers).
class AiLogicSolverBase {
public:
    explicit AiLogicSolverBase(AIBase& owner) : data(owner) {}
    virtual ~AiLogicSolverBase() = default;
    AiLogicSolverBase(const AiLogicSolverBase&) = delete;
    AiLogicSolverBase& operator=(const AiLogicSolverBase&) = delete;

    // The solver's work as a resumable task; the base proposes nothing.
    virtual Engine::Routine Solve();

protected:
    // The balls a solver tries: every target in eight-ball, else only the first.
    std::vector<Physics::BallListener*> CandidateBalls() const;
    // A pause of one frame (the end of the current frame).
    static Engine::EndOfFrame PauseFrame() { return {}; }
    // Solvers skip some pauses in the two-computer test mode.
    static bool IsTestMatch();

    AIBase& data;
};

} // namespace Voru::Core::AI
