/*
 * Runs a rack in which the lowest ball left must be struck first and the 9 decides the game. A
 * wrong first contact is recorded as a foul during the shot; OnAllBallStop then makes a first
 * ruling, classifies the shot kinds and checks the required ones. That check can take a pocketed 9
 * back, so the ruling is revised before the winner is marked.
 */
#include "rules/NineBallGameLogic.h"

#include "rules/BallRuleHelper.h"
#include "rules/detail/RuleSetHelpers.h"

namespace Voru::Core::Rule {

namespace {
constexpr int kNineId = 9;
} // namespace

void NineBallGameLogic::SetSkillShotBallType(bool isAll, int ballId) {
    Detail::SetSkillShotBallType(*this, isAll, ballId);
}

void NineBallGameLogic::SetShotType(const std::vector<std::string>& typesInfo) {
    Detail::AppendShotTypes(*this, typesInfo);
}

// Walks up from index 1, so the first match is the lowest ball: with 1 and 2 down and 3 on the
// table it returns 3.
int NineBallGameLogic::GetTargetBallId() const {
    for (size_t id = 1; id < BallsState.size(); ++id) {
        const BallStateData& b = BallsState[id];
        if (b.Type == BallType::Common && b.InPocket < 0) {
            return static_cast<int>(id);
        }
    }
    return NO_TARGET_BALL;
}

void NineBallGameLogic::OnCueBallHitBall(const BallListener& cueBall, const BallListener& hit) {
    const BallListener* struck = Detail::FirstCueBallContact(GameState, cueBall, hit);
    if (struck == nullptr) {
        return;
    }
    EightBallGameState& gs = GameState;
    const BallListener& ball = *struck;
    SetObjectBall(ball);
    // Judged at the moment of contact: once a struck 1 has fallen the target would be 2, and a
    // legal hit would look like a foul.
    gs.cueBallHasHitRightBall = GetTargetBallId() == ball.ID;
    if (!gs.cueBallHasHitRightBall) {
        gs.cueBallInHand = true;
        gs.needToChangeTurn = true;
        AddFoulReason(FOUL_NOT_HIT_RIGHT_BALL);
    }
}

void NineBallGameLogic::OnBallInPocket(const BallListener& ball, int pocketId, bool& cueBallInPocket) {
    Detail::PocketAnyObjectBall(*this, ball, pocketId, cueBallInPocket);
}

bool NineBallGameLogic::OnAllBallStop() {
    EightBallGameState& gs = GameState;
    BaseGameLogic::OnAllBallStop();
    bool gameIsEnd = DecideGameIsEnd();
    bool notFoul = gs.foulReason == 0;
    CheckShotType(notFoul);
    CheckBallsIsSkillshot();
    if (NeedReset) {
        gameIsEnd = DecideGameIsEnd();
        notFoul = gs.foulReason == 0;
    }
    // The first end test ran while the 9 still counted as pocketed, so clearing its record is not
    // enough; the stored result must be dropped too.
    if (NeedTableOpenReset) {
        gameIsEnd = false;
        notFoul = gs.foulReason == 0;
    }
    // Stays set until here because CheckBallIsSkillshot reads it to recognise the break.
    gs.tableIsOpened = false;
    CheckIsBreak();
    DecideWinner(gameIsEnd, notFoul);
    return gameIsEnd;
}

bool NineBallGameLogic::DecideGameIsEnd() {
    EightBallGameState& gs = GameState;
    const BallStateData* nine = Detail::RecordOrNull(BallsState, kNineId);
    if (nine == nullptr || nine->InPocket < 0) {
        return false;
    }
    // With the switch at 0 a fouled 9 ends the game too, and DecideWinner then gives it to the
    // other player.
    if (IsFoulNineEndGame == 0 || gs.foulReason == 0) {
        gs.needToChangeTurn = false;
        return true;
    }
    gs.needToChangeTurn = true;
    gs.ResetBlackBall = true; // the driver puts the 9 back
    AddFoulReason(FOUL_BLACK_BALL_IN_POCKET);
    return false;
}

void NineBallGameLogic::CheckBallsIsSkillshot() {
    // Cleared for each shot, since a NeedTableOpenReset left over from an earlier one would cancel
    // a won game.
    NeedReset = false;
    NeedTableOpenReset = false;
    Detail::CheckRequiredKindBalls(*this);
}

void NineBallGameLogic::CheckBallIsSkillshot(int ballId) {
    BallStateData* ball = Detail::RecordOrNull(BallsState, ballId);
    if (ball == nullptr) {
        return;
    }
    EightBallGameState& gs = GameState;
    const bool isNine = BallRuleHelper::isNineBall(*ball);
    if (gs.tableIsOpened) {
        // On the break a required kind is not asked for: the shot is made good, the 9 goes back.
        ball->ClearShotFlags();
        gs.needToChangeTurn = false;
        gs.hasRightBallInPocket = true;
        gs.cueBallInHand = false;
        gs.cleanShot = false;
        gs.multipot = false;
        if (isNine) {
            NeedTableOpenReset = true;
            gs.ResetBlackBall = true;
            gs.blackBallInPocketFoul = false;
            ball->InPocket = -1;
        }
        return;
    }
    if (CheckBallSkillShotById(ballId, typeList, true)) {
        return;
    }
    Detail::FailRequiredKind(*this, *ball, isNine);
    if (isNine) {
        ball->InPocket = -1; // so the repeated end test answers false
    }
}

void NineBallGameLogic::DecideWinner(bool gameIsEnd, bool notFoul) {
    if (gameIsEnd) {
        // The comparison serves both players: after a foul, main at the table gives true == false
        // and loses, while the opponent at the table gives false == false and main wins.
        Detail::SetMainPlayerWins(PlayerData, Detail::MainPlayerHasTurn(PlayerData) == notFoul);
    }
}

} // namespace Voru::Core::Rule
