/*
 * Builds the solver and target lists that several modes share and finds the rule object in force.
 * Both builders clear their list first, so running them again leaves no duplicates.
 */
#include "ai/detail/PlayerLists.h"

#include <memory>

#include "ai/AIBase.h"
#include "ai/AutoAimSolver.h"
#include "ai/EdgeAimSolver.h"
#include "ai/MagicAimSolver.h"
#include "ai/MoveWhiteBallSolver.h"
#include "ai/WorstSolver.h"
#include "physics/BallListener.h"
#include "rules/BaseGameLogic.h"
#include "simulation/PhysicsPredictionBase.h"

namespace Voru::Core::AI::detail {

void AddStandardSolvers(AIBase& player) {
    auto& list = player.AiLogicSolvers;
    list.clear();
    // Placement can move the cue ball, so it stands ahead of the solvers that aim from its
    // position.
    list.push_back(std::make_unique<MoveWhiteBallSolver>(player));
    list.push_back(std::make_unique<AutoAimSolver>(player));
    // isAutoAim must be set before this call, since it decides here how long the list gets.
    if (player.isAutoAim) {
        return; // the assistant stops after auto aim
    }
    list.push_back(std::make_unique<MagicAimSolver>(player));
    list.push_back(std::make_unique<EdgeAimSolver>(player));
    list.push_back(std::make_unique<WorstSolver>(player));
}

void TakeAllBallsButCue(AIBase& player, int total) {
    player.targetList.clear();
    for (Physics::BallListener* ball : player.LiveBalls()) {
        if (ball->ID != 0 && !ball->ballIsOut) {
            player.targetList.push_back(ball);
        }
    }
    player.EnemyLeftBallCount = static_cast<int>(player.targetList.size());
    player.TotalTargetBallCount = total;
}

Rule::BaseGameLogic* LiveRules(const AIBase& player) {
    // A manager without a rule object falls through to the player's own pointer, which may be
    // null. The caller gets a plain pointer and does not own the object.
    if (player._currentTableManager != nullptr && player._currentTableManager->gameLogic) {
        return player._currentTableManager->gameLogic.get();
    }
    return player._tableGameLogic;
}

} // namespace Voru::Core::AI::detail
