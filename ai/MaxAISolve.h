#pragma once

#include <cstdint>

#include "platform/math/Math.h"

namespace Voru::Core::Physics {
class BallListener;
}

namespace Voru::Core::AI {

// One candidate or best shot of a turn. Every solver and the scoring write into the
// opponent's record; the next solver starts from it.
class MaxAISolve {
public:
    static constexpr float ClearedScore = -1e9f;

    float score = ClearedScore;
    // Cue force; negative marks a special shot whose start velocity and spin are v and w.
    float power = 0.0f;
    std::int32_t holeId = -1; // pocket aimed at, -1 none
    // From the cue ball towards the aim point, physics coordinates, not normalised.
    Engine::float3 cuePivot;
    // The object ball aimed at (observed: a ball of the live table or the evaluation
    // simulator, which outlive the record); null when none.
    Physics::BallListener* targetBall = nullptr;
    Engine::float3 v; // special shot: cue-ball start velocity
    Engine::float3 w; // special shot: cue-ball start spin
    // Cue-tip offset in ball radii: sideways x, vertical y.
    Engine::float2 cueDisplacement;

    // Overwrites score, power, holeId, cuePivot and targetBall when score is at least the
    // stored one (a later equal score wins).
    void Refresh(float newScore, float newPower, std::int32_t newHoleId, Engine::float3 newCuePivot,
                 Physics::BallListener* ball);
    // holeId -1, no ball, the cleared score and power 0; the other fields stay.
    void Clear();
    MaxAISolve Copy() const { return *this; }
    void CopyTo(MaxAISolve& target) const { target = *this; }
    // Same pocket and same ball; the other fields are not compared.
    bool Equals(const MaxAISolve& other) const { return holeId == other.holeId && targetBall == other.targetBall; }
};

} // namespace Voru::Core::AI
