/*
 * Keeps the better of two shots by score, and resets the record so that ordinary scores beat it.
 */
#include "ai/MaxAISolve.h"

namespace Voru::Core::AI {

// cueDisplacement, v and w keep their earlier values, so a caller must set them itself.
void MaxAISolve::Refresh(float newScore, float newPower, std::int32_t newHoleId, Engine::float3 newCuePivot,
                         Physics::BallListener* ball) {
    if (newScore < score) {
        return;
    }
    score = newScore;
    power = newPower;
    holeId = newHoleId;
    cuePivot = newCuePivot;
    targetBall = ball;
}

void MaxAISolve::Clear() {
    holeId = -1;
    targetBall = nullptr;
    score = ClearedScore;
    power = 0.0f;
}

} // namespace Voru::Core::AI
