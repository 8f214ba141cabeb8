#pragma once

#include "ai/AIBase.h"

namespace Voru::Core::AI {

// The nine-ball player: the opponent may aim at every ball in play (the solvers take
// only the first, the lowest); the assistant only at the ball the rules name next. The
// pocket list is the one Init built.
class NineBallAI : public AIBase {
public:
    using AIBase::AIBase;

    // Ids the rules give above this mean "no target".
    static constexpr int MaxTargetId = 99;

    void InitAiLogicSolversList() override;
    void RefreshTargets() override;
};

} // namespace Voru::Core::AI
