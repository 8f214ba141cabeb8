#pragma once

#include "ai/AiLogicSolverBase.h"
#include "ai/ShotGrid.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {
class PocketListener;
}

namespace Voru::Core::AI {

// Combination shots through one intermediate ball: the cue ball strikes a candidate
// ball, which drives the object ball into a pocket. Rated by the product of the two
// cut cosines and submitted over the direct pots' grid (spin variants only once the
// groups are set). Gated as a whole by ComboShotProbability.
class MagicAimSolver : public AiLogicSolverBase {
public:
    using AiLogicSolverBase::AiLogicSolverBase;

    Engine::float3 targetpos; // scratch ghost point

    Engine::Routine Solve() override;
    // ball is the ball to be potted. The first intermediate ball that fails a test ends
    // the pair.
    Engine::Routine CalculateMaxScore(Physics::BallListener* ball, const Physics::PocketListener& hole);

private:
    ShotGrid grid_{data};
};

} // namespace Voru::Core::AI
