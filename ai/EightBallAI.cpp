/*
 * Decides which balls and pockets the eight-ball player may aim at. RefreshTargets rebuilds the
 * ball list from the live table and the group assignment, and sets the ball counts with it;
 * SetTargets and RemoveTargets then narrow that list. RefreshTargetPockets rebuilds the pocket
 * list from the rules' locked pockets. Both lists hold plain pointers to objects owned by the
 * table, so they must be rebuilt when the table changes.
 */
#include "ai/EightBallAI.h"

#include <algorithm>

#include "ai/detail/PlayerLists.h"
#include "physics/BallListener.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "rules/BaseGameLogic.h"
#include "rules/EightBallGameState.h"
#include "rules/PlayModeController.h"
#include "simulation/PhysicsPredictionBase.h"

namespace Voru::Core::AI {

using Rule::PlayModeController;

void EightBallAI::InitAiLogicSolversList() {
    detail::AddStandardSolvers(*this);
}

void EightBallAI::AddBlackBall() {
    if (_currentTableManager != nullptr && _currentTableManager->ballsListener.size() > 8) {
        targetList.push_back(_currentTableManager->ballsListener[8].get());
    }
}

void EightBallAI::RefreshTargets() {
    targetList.clear();
    if (_currentTableManager == nullptr) {
        return;
    }
    const Rule::EightBallGameState& state = TableState();
    const auto inPlay = [](const BallListener* b) { return b->ID != 0 && b->ID != 8 && !b->ballIsOut; };
    if (!state.tableIsOpened && state.playersHasBallType) {
        // The test match's players are 0 and 1; elsewhere the assistant plays the main
        // side and the opponent the other.
        const bool main = PlayModeController::playMode == Rule::PlayMode::TwoAiBattle ? PlayerId == 0 : isAutoAim;
        const auto& players = _currentTableManager->playerData();
        const auto* side = main ? players.MainPlayer() : players.OtherPlayer();
        // A missing side is treated as solids.
        const bool solids = side == nullptr || side->IsSolids();
        EnemyLeftBallCount = 0;
        for (BallListener* b : LiveBalls()) {
            if (!inPlay(b)) {
                continue;
            }
            // For a stripes player, ball 3 compares true with false and counts for the enemy,
            // while ball 11 becomes a target.
            if ((b->ID < 8) == solids) {
                targetList.push_back(b);
            } else {
                EnemyLeftBallCount += 1;
            }
        }
        TotalTargetBallCount = 8;
        // The count leaves this branch as at least 1, even when the other group is cleared.
        if (EnemyLeftBallCount == 0) {
            EnemyLeftBallCount = 1;
        }
    } else {
        for (BallListener* b : LiveBalls()) {
            if (inPlay(b)) {
                targetList.push_back(b);
            }
        }
        // Seven balls of each group without the black; a fixed figure, not a count of the live
        // balls.
        TotalTargetBallCount = 14;
        EnemyLeftBallCount = 14;
    }
    if (targetList.empty()) {
        AddBlackBall();
    }
}

void EightBallAI::SetTargets(bool littleBall) {
    // The black counts as a high ball here: true removes it and false keeps it. An emptied list
    // stays empty, unlike in RemoveTargets.
    std::erase_if(targetList, [littleBall](const BallListener* b) { return (b->ID > 7) == littleBall; });
}

void EightBallAI::RemoveTargets(int ballID) {
    const auto it =
        std::find_if(targetList.begin(), targetList.end(), [ballID](const BallListener* b) { return b->ID == ballID; });
    if (it != targetList.end()) {
        targetList.erase(it);
    }
    // Also reached when the id was not in the list; removing the black as the last target puts it
    // back.
    if (targetList.empty()) {
        AddBlackBall();
    }
}

void EightBallAI::RefreshTargetPockets() {
    targetPocketListners.clear();
    if (_tableData == nullptr) {
        return;
    }
    const Rule::BaseGameLogic* rules = detail::LiveRules(*this);
    for (PocketListener& pocket : _tableData->PocketListeners) {
        // Locks are matched by pocket id, not by position in the vector. Without live rules every
        // pocket is open.
        const bool locked = rules != nullptr && std::find(rules->LockPocketIndex.begin(), rules->LockPocketIndex.end(),
                                                          pocket.id) != rules->LockPocketIndex.end();
        if (!locked) {
            targetPocketListners.push_back(&pocket);
        }
    }
}

} // namespace Voru::Core::AI
