#pragma once

#include <vector>

#include "ai/AiLogicSolverBase.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {
class PocketListener;
}

namespace Voru::Core::AI {

// Places the cue ball when the opponent has ball in hand (not at the break): straight
// in behind a candidate ball towards a pocket mouth (corners first), else keeps a spot
// with a clear line to every candidate, else a ring spot around a ball, else any free
// spot. The assistant only picks the pocket and never moves the cue ball.
class MoveWhiteBallSolver : public AiLogicSolverBase {
public:
    explicit MoveWhiteBallSolver(AIBase& owner);

    // Ids of the open pockets at construction; shuffled in place at each use.
    std::vector<int> randHoleIDIndex;
    bool findedWhiteBallMovePos = false;

    Engine::Routine Solve() override;
    Engine::Routine MoveWhiteBall();
    Engine::Routine FindWhiteBallPos(Physics::BallListener* ball, const Physics::PocketListener& pocket);
    void ReSetRandomHoleID();
    void OnFinishedFindWhiteBall(Engine::float3 v);

private:
    Engine::Routine PocketPass(bool corners);
};

} // namespace Voru::Core::AI
