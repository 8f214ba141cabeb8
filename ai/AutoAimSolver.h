#pragma once

#include "ai/AiLogicSolverBase.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {
class PocketListener;
}

namespace Voru::Core::AI {

// The second solver of every list: the fixed break shot at the opening break; the
// assistant's suggestions (one per feasible ball-pocket pair, rated without
// simulation); and every direct pot of a candidate ball into an open pocket, submitted
// over a grid of power levels and spin variants.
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

    // Spin count S and power count P of a pot's grid, from the skill, the groups flag
    // and the number of targets left.
    struct Grid {
        int spins = 0;
        int powers = 0;
    };
    static Grid VariantCounts(const AIBase& data);
    // Submits the grid for one aim: for each power level the spin variants (when
    // withSpin) with the spin-preference prior, then the centre hit with prior s; a
    // frame's pause after each submission outside the test match.
    static Engine::Routine SubmitGrid(AIBase& data, float s, Engine::float3 cuePivot, int holeId,
                                      Physics::BallListener* ball, bool withSpin);
};

} // namespace Voru::Core::AI
