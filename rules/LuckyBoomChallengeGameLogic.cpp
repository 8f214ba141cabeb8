/*
 * Judges a game decided by two marked balls. Contacts and pocketings update the shared state while
 * the shot runs, and OnAllBallStop then tests for the end and marks the winner. Both of those
 * steps look the balls up through Marked, so the game runs on while either id names no record.
 */
#include "rules/LuckyBoomChallengeGameLogic.h"

#include "rules/BallRuleHelper.h"
#include "rules/detail/RuleSetHelpers.h"

namespace Voru::Core::Rule {

void LuckyBoomChallengeGameLogic::OnCueBallHitBall(const BallListener& cueBall, const BallListener& hit) {
    if (const BallListener* struck = Detail::FirstCueBallContact(GameState, cueBall, hit)) {
        SetObjectBall(*struck);
        GameState.cueBallHasHitRightBall = true;
    }
}

void LuckyBoomChallengeGameLogic::OnBallInPocket(const BallListener& ball, int pocketId, bool& cueBallInPocket) {
    Detail::PocketAnyObjectBall(*this, ball, pocketId, cueBallInPocket);
}

void LuckyBoomChallengeGameLogic::OnOutOfTime() {
    BaseGameLogic::OnOutOfTime();
    GameState.cueBallInHand = false;
}

bool LuckyBoomChallengeGameLogic::OnAllBallStop() {
    EightBallGameState& gs = GameState;
    BaseGameLogic::OnAllBallStop();
    const bool gameIsEnd = DecideGameIsEnd();
    gs.tableIsOpened = false;
    // False goes in even after a shot without a foul; the shot-kind hooks overridden in this class
    // ignore the argument.
    CheckShotType(false);
    CheckIsBreak();
    DecideWinner(gameIsEnd);
    gs.needToChangeTurn = true;
    return gameIsEnd;
}

const BallStateData* LuckyBoomChallengeGameLogic::Marked(int id) const {
    // 0 is the default of both ids, so an unset id gives null here instead of picking up record 0.
    return id > 0 ? Detail::RecordOrNull(BallsState, id) : nullptr;
}

bool LuckyBoomChallengeGameLogic::DecideGameIsEnd() const {
    const BallStateData* lucky = Marked(LuckyBallId);
    const BallStateData* boom = Marked(BoomBallId);
    if (lucky == nullptr || boom == nullptr) {
        return false;
    }
    return lucky->InPocket >= 0 || boom->InPocket >= 0;
}

void LuckyBoomChallengeGameLogic::DecideWinner(bool gameIsEnd) {
    const BallStateData* lucky = Marked(LuckyBallId);
    const BallStateData* boom = Marked(BoomBallId);
    if (!gameIsEnd || lucky == nullptr || boom == nullptr) {
        return;
    }
    const bool mainHasTurn = Detail::MainPlayerHasTurn(PlayerData);
    const bool luckyFell = lucky->InPocket >= 0;
    const bool boomFell = boom->InPocket >= 0;
    bool mainWins = false;
    if (luckyFell && !boomFell) {
        mainWins = mainHasTurn;
    } else if (boomFell && !luckyFell) {
        mainWins = !mainHasTurn;
    } else if (luckyFell && boomFell) {
        // The lower HoleIndex fell first: with lucky at 2 and boom at 5 the shooter wins,
        // whichever player that is. If both ids name the same ball, the indexes are equal and the
        // shooter loses.
        mainWins = (lucky->HoleIndex < boom->HoleIndex) == mainHasTurn;
    }
    Detail::SetMainPlayerWins(PlayerData, mainWins);
}

bool LuckyBoomChallengeGameLogic::ShotTypeGate(const BallStateData& ball, bool /*notFoul*/) const {
    return Detail::ChallengeShotTypeGate(ball, GameState);
}

} // namespace Voru::Core::Rule
