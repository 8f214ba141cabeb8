#pragma once

#include <cstdint>

#include "ai/AiLogicSolverBase.h"
#include "platform/math/Math.h"

namespace Voru::Core::AI {

// Combination chains of one to three intermediate balls, searched depth-first by
// depth and rated by geometry alone (12000 x the product of the straightness factors
// x a distance factor); the best is written straight into maxAISolve. In no list. Its
// distance factor is in other units than the table's (always 1.5 on the bed) and its
// powers reach 6000, so adopting it needs its constants rescaled.
class MagicShotSolver : public AiLogicSolverBase {
public:
    using AiLogicSolverBase::AiLogicSolverBase;

    static constexpr float MaxChainScore = 12000.0f;

    int magicShotTempHoleId = -1;
    Physics::BallListener* MagicShotTempBall = nullptr;
    float alpha = 0.0f;
    float beta = 0.0f;
    Engine::float3 tempV3;
    Engine::float3 holeCenter;

    Engine::Routine Solve() override;
    Engine::Routine MagicShot(Physics::BallListener* ball);
    // p2 is where the ball at p1 (id p1BallId) must be struck from; visited holds a bit
    // per ball id (bit 0, the cue ball, always set). The ball at p1 touches p2, so the
    // path tests leave it out.
    Engine::Routine MagicShotPosToPos(Engine::float3 p1, Engine::float3 p2, std::uint32_t visited, float chainAlpha,
                                      int deep, int maxDeep, int p1BallId);

    // 1 for perpendicular vectors, 0 for parallel ones: ((folded angle) / 90)^2.
    static float CalculateAlphaValueV2(Engine::float2 p, Engine::float2 q);
    // The angle between the vectors over 180: 1 opposite, 0 the same way.
    static float CalculateAlphaValueV3(Engine::float3 p, Engine::float3 q);
};

} // namespace Voru::Core::AI
