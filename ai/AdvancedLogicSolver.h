#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ai/AIAssembly.h"
#include "ai/AiLogicSolverBase.h"
#include "ai/Quadratic.h"

namespace Voru::Core::Physics {
class PocketListener;
}

namespace Voru::Core::AI {

// Curved cue-ball paths (a swerve around an obstacle) into the ghost point of a target
// ball, modelled as parabolas in the table plane (Math::AIAssembly). Candidates are
// ranked by a key of pottability, quality and distance; the first path per key clear
// of the cushion lines and the balls is written as a special shot (power -1, start
// velocity v and spin w). In no list. Its bulges (30 to 350 units) are in other units
// than the table's, so on a real table every path crosses a cushion; it also runs
// only at the opening break. Adopting it needs its constants rescaled.
class AdvancedLogicSolver : public AiLogicSolverBase {
public:
    explicit AdvancedLogicSolver(AIBase& owner) : AiLogicSolverBase(owner) {}

    static constexpr float PottingScore = 2500.0f;
    static constexpr float HitScore = 2.0f;
    // The g factor of the path model.
    static constexpr float G = 0.02066097f;

    int i = 0;
    int j = 0;
    int k = 0;
    Math::Quadratic quadratic;
    Math::AIAssembly assembly;
    std::vector<std::int64_t> BallHolePair;
    Engine::float3 tempV1;
    Engine::float3 tempV2;
    // The sideways bulges tried, in order.
    static constexpr std::array<int, 7> h{30, 50, 100, 200, 250, 300, 350};
    // The last accepted path and its sideways force, shared by every solver object.
    static inline Math::Quadratic quadratic_pub;
    static inline Engine::float3 f;

    Engine::Routine Solve() override;
    Engine::Routine TryHitBallInhole(Physics::BallListener* ball, const Physics::PocketListener& hole, bool canInHole);
    // Any ball of the live table but the cue ball and banId within a diameter of the
    // path lengthened by 3 steps.
    bool CheckQuadraticCrossBalls(Math::Quadratic& Qua, int banId);
};

} // namespace Voru::Core::AI
