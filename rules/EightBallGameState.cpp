/*
 * Resets the game state at two scales: ReOpenTable rebuilds the whole struct for a new rack, while
 * ResetState clears what belongs to one shot.
 */
#include "rules/EightBallGameState.h"

#include <utility>

namespace Voru::Core::Rule {

void EightBallGameState::ReOpenTable() {
    // Moved out first, because the assignment below would otherwise empty the list.
    std::vector<bool> kept = std::move(CurrentInHoleBallIsRightPocket);
    *this = EightBallGameState{};
    CurrentInHoleBallIsRightPocket = std::move(kept);
}

void EightBallGameState::ResetState() {
    needToChangeTurn = false;
    isWeakOpen = false;
    cleanShot = false;
    multipot = false;
    cueBallHasHitRightBall = false;
    cueBallHasHitSomeBall = false;
    hasRightBallInPocket = false;
    // A new rack starts with this true, so a ResetState after ReOpenTable takes the cue ball out
    // of hand.
    cueBallInHand = false;
    cueBallInPocket = false;
    ResetBlackBall = false;
    blackBallInPocketFoul = false;
    gameIsComplete = false;
    anyHitCushion = false;
    anyOtherBallHitBall = false;
    otherBallInHole = false;
    objectBall = -1;
    firstInPocketId = -1;
    ballsHitBoardCount = 0;
    ballsHitBoardMask = 0;
    totalInHoleCount = 0;
    foulReason = 0;
    CurrentInHoleBallIsRightPocket.clear();
}

} // namespace Voru::Core::Rule
