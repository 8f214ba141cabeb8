#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "physics/BallListener.h"
#include "rules/BallRuleHelper.h"
#include "rules/BallStateData.h"
#include "rules/BaseGameLogic.h"
#include "rules/EightBallGameState.h"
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

// The first cue-ball contact of a shot is the one judged: the struck ball of that contact,
// or null for every later one (the state then already says a ball was hit).
inline const Physics::BallListener* FirstCueBallContact(EightBallGameState& gs, const Physics::BallListener& cueBall,
                                                        const Physics::BallListener& ball) {
    if (gs.cueBallHasHitSomeBall) {
        return nullptr;
    }
    gs.cueBallHasHitSomeBall = true;
    return &StruckBall(cueBall, ball);
}

// The base pocket bookkeeping, then any ball but the cue ball counts as a right ball.
inline void PocketAnyObjectBall(BaseGameLogic& logic, const Physics::BallListener& ball, int pocketId,
                                bool& cueBallInPocket) {
    logic.BaseGameLogic::OnBallInPocket(ball, pocketId, cueBallInPocket);
    if (!BallRuleHelper::isCueBall(ball)) {
        logic.GameState.hasRightBallInPocket = true;
    }
}

// The challenge modes classify every pocketed ball but the barriers, fouled or not, except on the break.
inline bool ChallengeShotTypeGate(const BallStateData& ball, const EightBallGameState& gs) {
    return !BallRuleHelper::isBarrierBall(ball) && !gs.isBreak;
}

// ---- Required shot kinds (the eight- and nine-ball switches) ------------------------------
// Logic holds IsAllBallNeedSkillShot, NeedSkillShotBallId, NeedReset and typeList and
// judges one ball with CheckBallIsSkillshot.

// isAll: every ball; otherwise the one ball ballId (a ballId <= 0 changes nothing).
template <class Logic>
void SetSkillShotBallType(Logic& logic, bool isAll, int ballId) {
    if (isAll) {
        logic.IsAllBallNeedSkillShot = 1;
    } else if (ballId > 0) {
        logic.IsAllBallNeedSkillShot = 0;
        logic.NeedSkillShotBallId = ballId;
    }
}

// Appends the integers of the script table's element texts to typeList; a bad text appends nothing.
template <class Logic>
void AppendShotTypes(Logic& logic, const std::vector<std::string>& typesInfo) {
    const std::vector<int> parsed = BaseGameLogic::ParseScriptIntegers(typesInfo, "SetShotType");
    logic.typeList.insert(logic.typeList.end(), parsed.begin(), parsed.end());
}

// Every ball pocketed this shot, or the one ball that needs a kind, goes to CheckBallIsSkillshot.
template <class Logic>
void CheckRequiredKindBalls(Logic& logic) {
    if (logic.IsAllBallNeedSkillShot == 1) {
        for (size_t id = 1; id < logic.BallsState.size(); ++id) {
            if (logic.IsPocketedThisShot(static_cast<int>(id))) {
                logic.CheckBallIsSkillshot(static_cast<int>(id));
            }
        }
    } else if (logic.NeedSkillShotBallId >= 1 && logic.IsPocketedThisShot(logic.NeedSkillShotBallId)) {
        logic.CheckBallIsSkillshot(logic.NeedSkillShotBallId);
    }
}

// A pocketed ball without a required kind: its kinds are taken back, the shot is a foul with
// the cue ball in hand and the turn passing; the game ball (isGameBall) is put back.
template <class Logic>
void FailRequiredKind(Logic& logic, BallStateData& ball, bool isGameBall) {
    EightBallGameState& gs = logic.GameState;
    ball.ClearShotFlags();
    logic.NeedReset = true;
    gs.needToChangeTurn = true;
    gs.hasRightBallInPocket = false;
    gs.cueBallInHand = true;
    gs.cleanShot = false;
    gs.multipot = false;
    if (isGameBall) {
        gs.ResetBlackBall = true;
        gs.blackBallInPocketFoul = true;
    }
    logic.AddFoulReason(BaseGameLogic::FOUL_BALL_IN__POCKET_WITHOUT_SKILL);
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
