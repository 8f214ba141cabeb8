#pragma once

#include "ai/AIBase.h"

namespace Voru::Core::AI {

// The lucky-boom challenge's assistant: every ball in play is a target (the solvers take only the
// first); the pocket list is the one Init built.
class LuckyBoomAI : public AIBase {
public:
    using AIBase::AIBase;

    static constexpr int TotalBalls = 15;

    void InitAiLogicSolversList() override;
    void RefreshTargets() override;
};

} // namespace Voru::Core::AI
