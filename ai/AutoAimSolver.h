#pragma once

#include "ai/AiLogicSolverBase.h"
#include "ai/ShotGrid.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {
class PocketListener;
}

namespace Voru::Core::AI {

// The second solver of every list: the fixed break shot at the opening break; the
// assistant's suggestions (one per feasible ball-pocket pair, rated without
// simulation); and every direct pot of a candidate ball into an open pocket, submitted
// over a grid of power levels and spin variants (ShotGrid).
class AutoAimSolver : public AiLogicSolverBase {
public:
    using AiLogicSolverBase::AiLogicSolverBase;

    // The prior of the break shot, which a later solver replaces only with more.
    static constexpr float BreakScore = 1000.0f;

    // The ghost point of the last direct-pot test.
    Engine::float3 targetpos;

    Engine::Routine Solve() override;
    Engine::Routine CalculateMaxScore(Physics::BallListener* ball, const Physics::PocketListener& hole,
                                      bool isUpdateEveryScore);

private:
    ShotGrid grid_{data};
};

} // namespace Voru::Core::AI
