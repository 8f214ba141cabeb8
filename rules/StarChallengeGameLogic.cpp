/*
 * Judges the shots of the star challenge. Contacts and pocketed balls set flags on GameState while
 * the balls roll, and OnAllBallStop then turns those flags into fouls, shot kinds and the result.
 * Its steps share GameState, so their order matters.
 */
#include "rules/StarChallengeGameLogic.h"

#include "rules/BallRuleHelper.h"
#include "rules/detail/RuleSetHelpers.h"

namespace Voru::Core::Rule {

void StarChallengeGameLogic::OnCueBallHitBall(const BallListener& cueBall, const BallListener& hit) {
    const BallListener* struck = Detail::FirstCueBallContact(GameState, cueBall, hit);
    // Null means an earlier contact of this shot was already judged, and that verdict stands.
    if (struck == nullptr) {
        return;
    }
    EightBallGameState& gs = GameState;
    const BallListener& ball = *struck;
    SetObjectBall(ball);
    gs.cueBallHasHitRightBall = !BallRuleHelper::isBarrierBall(ball);
    if (!gs.cueBallHasHitRightBall) {
        // Ball in hand and the turn come from the end-of-shot check of the first contact.
        AddFoulReason(FOUL_NOT_HIT_RIGHT_BALL);
    }
}

void StarChallengeGameLogic::OnBallInPocket(const BallListener& ball, int pocketId, bool& cueBallInPocket) {
    BaseGameLogic::OnBallInPocket(ball, pocketId, cueBallInPocket);
    if (!BallRuleHelper::isBarrierBall(ball)) {
        GameState.hasRightBallInPocket = true; // the cue ball included
    }
}

bool StarChallengeGameLogic::OnAllBallStop() {
    EightBallGameState& gs = GameState;
    BaseGameLogic::OnAllBallStop();
    // Must run while tableIsOpened still has the value the shot began with; if it were cleared
    // earlier, a first shot without a pot would be a foul.
    CheckPotIn();
    const bool gameIsEnd = DecideGameIsEnd();
    gs.tableIsOpened = false;
    CheckShotType(false);
    CheckIsBreak();
    DecideWinner(gameIsEnd);
    // Comes after the checks, so the flag is false on return whatever they set.
    gs.cueBallInHand = false;
    return gameIsEnd;
}

void StarChallengeGameLogic::CheckPotIn() {
    // The first shot of the layout is exempt.
    if (!GameState.tableIsOpened && !GameState.hasRightBallInPocket) {
        AddFoulReason(FOUL_NOT_POT_IN);
    }
}

// HoleRound -1 marks a ball still on the table. A rack with nothing but barriers past id 0 counts
// as cleared.
bool StarChallengeGameLogic::DecideGameIsEnd() const {
    for (size_t id = 1; id < BallsState.size(); ++id) {
        const BallStateData& b = BallsState[id];
        if (!BallRuleHelper::isBarrierBall(b) && b.HoleRound == -1) {
            return false;
        }
    }
    return true;
}

void StarChallengeGameLogic::DecideWinner(bool gameIsEnd) {
    // An unfinished game leaves the winner marks as they were.
    if (gameIsEnd) {
        Detail::SetMainPlayerWins(PlayerData, true);
    }
}

bool StarChallengeGameLogic::ShotTypeGate(const BallStateData& ball, bool /*notFoul*/) const {
    return Detail::ChallengeShotTypeGate(ball, GameState);
}

} // namespace Voru::Core::Rule
