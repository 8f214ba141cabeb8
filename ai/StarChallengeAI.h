#pragma once

#include "ai/AIBase.h"

namespace Voru::Core::AI {

// The star challenge's assistant: every ball in play is a target (the solvers take only the
// first); the pocket list is the one Init built.
class StarChallengeAI : public AIBase {
public:
    using AIBase::AIBase;

    static constexpr int TotalBalls = 10;

    void InitAiLogicSolversList() override;
    void RefreshTargets() override;
};

} // namespace Voru::Core::AI
