#pragma once

#include "ai/AiLogicSolverBase.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {
class PocketListener;
}

namespace Voru::Core::AI {

// Direct pots rated by geometry alone and written straight into maxAISolve: each
// pocket's centre point and two points on its jaw line, a draw or follow tip from where
// the aimed point lies, a near-pocket shortcut and a low-scoring legal hit as fallback.
// In no list. Its constants are in other units than the table's (about 2.3 x 1.2):
// the near-pocket test always holds, the distance factor is always 1.5, the tip is
// always centre and the jaw points lie off the table, so adopting it needs them
// rescaled.
class NormalShotSolver : public AiLogicSolverBase {
public:
    using AiLogicSolverBase::AiLogicSolverBase;

    static constexpr float NearPocketDistanceSq = 700.0f;
    static constexpr float NearPocketScore = 10086.0f;
    static constexpr float NearPocketPower = 12000.0f;
    static constexpr float CentreWeight = 10086.0f;
    static constexpr float JawWeight = 5000.0f;

    int i = 0;
    int j = 0;
    Engine::float3 tempV;
    Engine::float3 targetPos;
    Engine::float3 holeCenter;
    Engine::float2 tempBall; // (q, m) of the tip choice
    float alpha = 0.0f;
    float beta = 0.0f;
    float tempf = 0.0f;

    Engine::Routine Solve() override;
    Engine::Routine CalculateMaxScore(Physics::BallListener* ball);
    // Rates potting ball at the point Tp (x, z) of hole with the weight value; writes
    // maxAISolve when the result beats it.
    void CalculateIfCanInHole(Physics::BallListener* ball, const Physics::PocketListener& hole, Engine::float2 Tp,
                              float value);

private:
    bool BreakFlag() const;
};

} // namespace Voru::Core::AI
