#pragma once

#include "ai/AIBase.h"

namespace Voru::Core::AI {

// The eight-ball player (opponent, assistant, and both sides of the test match): its
// group's balls once the groups are set, else every ball but the black; the black
// alone when its group is cleared; only the pockets the rules leave open, refreshed
// every search.
class EightBallAI : public AIBase {
public:
    using AIBase::AIBase;

    void InitAiLogicSolversList() override;
    // Removes every target whose "id > 7" equals littleBall: true keeps the ids 1-7.
    using AIBase::SetTargets;
    void SetTargets(bool littleBall) override;
    // Removes the first target with that id; the black alone when none is left.
    void RemoveTargets(int ballID) override;
    void RefreshTargets() override;
    void RefreshTargetPockets() override;

private:
    void AddBlackBall();
};

} // namespace Voru::Core::AI
