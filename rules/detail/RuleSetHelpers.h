#pragma once

#include <cstddef>
#include <vector>

#include "physics/BallListener.h"
#include "rules/BallRuleHelper.h"
#include "rules/BallStateData.h"
#include "rules/PlayerController.h"

namespace Voru::Core::Rule::Detail {

// The ball the cue ball struck in a cue-ball contact. The simulators and playback report
// the moving ball first, so the opening contact arrives as (cue ball, struck ball); a
// moving object ball that runs into the cue ball arrives the other way round, and the
// struck ball is then the first argument, never the cue ball itself.
inline const Physics::BallListener& StruckBall(const Physics::BallListener& cueBall,
                                               const Physics::BallListener& ball) {
    return BallRuleHelper::isCueBall(ball) && !BallRuleHelper::isCueBall(cueBall) ? cueBall : ball;
}

// The record of ball id, or null when the rack has no such ball (an id the scripts set).
inline BallStateData* RecordOrNull(std::vector<BallStateData>& balls, int id) {
    return id >= 0 && static_cast<size_t>(id) < balls.size() ? &balls[static_cast<size_t>(id)] : nullptr;
}
inline const BallStateData* RecordOrNull(const std::vector<BallStateData>& balls, int id) {
    return id >= 0 && static_cast<size_t>(id) < balls.size() ? &balls[static_cast<size_t>(id)] : nullptr;
}

// Player 0 has the turn (the winner rules are written from player 0's side).
inline bool MainPlayerHasTurn(const PlayerController& players) {
    const PlayerGameData* p = players.MainPlayer();
    return p != nullptr && p->MyTurn;
}

// Player 0 wins as given, player 1 gets the negation.
inline void SetMainPlayerWins(PlayerController& players, bool mainWins) {
    if (PlayerGameData* p = players.MainPlayer()) {
        p->IsWinner = mainWins;
    }
    if (PlayerGameData* p = players.OtherPlayer()) {
        p->IsWinner = !mainWins;
    }
}

} // namespace Voru::Core::Rule::Detail
