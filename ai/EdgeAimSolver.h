#pragma once

#include "ai/AiLogicSolverBase.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {
class PocketListener;
}

namespace Voru::Core::AI {

// Kick shots off one cushion: for each of the four cushions a bisection along the
// cushion's aim line finds the aim point whose rebound passes through the target (a
// ghost point, or the ball itself for a legal hit), following the lone cue ball on the
// evaluation simulator; each search submits one candidate. Gated as a whole by
// KickShotProbability, and skipped once a score above 190 is known.
class EdgeAimSolver : public AiLogicSolverBase {
public:
    using AiLogicSolverBase::AiLogicSolverBase;

    // The aim lines: x = +-X along the short cushions, z = +-Z along the long ones.
    static constexpr float X = 1.120525f;
    static constexpr float Z = 0.5683575f;
    static constexpr float SkipScore = 190.0f;

    Engine::Routine Solve() override;
    // Kick at the ball itself (a legal hit), named to the table's first pocket.
    Engine::Routine CalculateMaxScore(Physics::BallListener* ball);
    // Kick to the ghost point for potting ball in hole.
    Engine::Routine CalculateMaxScore(Physics::BallListener* ball, const Physics::PocketListener& hole);
    // The four searches towards targetpos; hole may be null (no pocket, id -1).
    Engine::Routine EdgeSolve(Engine::float3 targetpos, Physics::BallListener* ball,
                              const Physics::PocketListener* hole, float score, bool isAim);

private:
    bool Gate(const Physics::BallListener* ball) const;
};

} // namespace Voru::Core::AI
