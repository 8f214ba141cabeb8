#pragma once

#include "platform/engine/Coroutine.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {
class BallListener;
}

namespace Voru::Core::AI {

class AIBase;

// The grid of power levels and spin variants over which the direct pots and the
// combinations submit one aim: P levels of AI_MaxPower / P x i, each with S spin
// variants (prior s + (spinPreference - 3) x 0.2) and then the centre hit (prior s).
class ShotGrid {
public:
    explicit ShotGrid(AIBase& owner) : data(owner) {}

    struct Counts {
        int spins = 0;
        int powers = 0;
    };
    // S and P from the skill, the groups flag and the number of targets left.
    static Counts VariantCounts(const AIBase& data);

    // Submits the grid for one aim (spin variants only when withSpin), pausing a frame
    // after each submission outside the two-computer test mode.
    Engine::Routine Submit(float s, Engine::float3 cuePivot, int holeId, Physics::BallListener* ball, bool withSpin);

private:
    AIBase& data;
};

} // namespace Voru::Core::AI
