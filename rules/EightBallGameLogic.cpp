/*
 * Applies the eight-ball rules on top of the base bookkeeping: whether the first contact was
 * legal, which pocketed balls keep the turn, who owns which group, who is on the black, and who
 * wins with what score. Contacts fill GameState during the shot, and OnAllBallStop then runs the
 * judging steps in a fixed order, since later ones read the fouls and flags of earlier ones.
 * Points earned before the groups are decided wait in storedScoreDatas until DecideBallType
 * assigns the groups and credits them.
 */
#include "rules/EightBallGameLogic.h"

#include <climits>

#include "rules/BallRuleHelper.h"
#include "rules/detail/RuleSetHelpers.h"

namespace Voru::Core::Rule {

namespace {

constexpr int kBlackId = 8;
// The black, id 8, lies inside the range 1 to 15, so loops over that range must skip it where only
// group balls count.
constexpr int kLastOrdinaryId = 15;

// Points are whole numbers: a value is truncated toward zero when it is added. Values
// outside the int range saturate, and a NaN adds nothing (a bad skill row must not
// poison the score).
int TruncatePoints(float value) {
    // NaN is the one value that differs from itself.
    if (!(value == value)) {
        return 0;
    }
    // INT_MAX has no exact float, but 2^31 does, so the bound is tested with >=. The lower bound
    // is itself a valid int and needs a strict <. Converting a float beyond these limits to int
    // would be undefined behaviour.
    if (value >= 2147483648.0f) {
        return INT_MAX;
    }
    if (value < -2147483648.0f) {
        return INT_MIN;
    }
    // Gives 2 for 2.9 and -2 for -2.9.
    return static_cast<int>(value);
}

void AddPoints(PlayerGameData& player, float value) {
    // The sum is formed in 64 bits so that it cannot overflow before it is clamped. Each value is
    // truncated by itself: adding 1.5 twice gives 2 points, not 3.
    const long long sum = static_cast<long long>(player.PlayerScore) + TruncatePoints(value);
    player.PlayerScore = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

float KindValue(const PlayerScoreData& s, ShotType kind, bool isBlackBall) {
    switch (kind) {
    case ShotType::BankShot:
        return s.bankShot;
    case ShotType::KickShot:
        return s.kickShot;
    case ShotType::ComboShot:
        return s.comboShot;
    case ShotType::CaromShot:
        return s.caromShot;
    case ShotType::KissShot:
        return s.kissShot;
    case ShotType::None:
        break;
    }
    // Reached for ShotType::None, the plain value of a pocketed ball. For a real shot kind the
    // black earns the same as any other ball.
    return isBlackBall ? s.eightBall : static_cast<float>(s.basicScore);
}

float PocketValue(const PlayerScoreData& s, int pocketId) {
    return BallRuleHelper::isSidePocket(pocketId) ? s.sidePocket : s.cornerPocket;
}

bool IsOrdinaryBall(const BallBase& ball) {
    return BallRuleHelper::isSolidsBall(ball) || BallRuleHelper::isStripesBall(ball);
}

// The ids 1..15 of ordinary balls, bounded by the rack's records.
int LastOrdinaryId(const std::vector<BallStateData>& balls) {
    // Sixteen records give 15 and ten give 9. An empty rack gives -1, so loops starting at 1 do
    // not run.
    const int last = static_cast<int>(balls.size()) - 1;
    return last < kLastOrdinaryId ? last : kLastOrdinaryId;
}

} // namespace

// ---- Switches ----------------------------------------------------------------------

void EightBallGameLogic::SetSkillShotBallType(bool isAll, int ballId) {
    Detail::SetSkillShotBallType(*this, isAll, ballId);
}

void EightBallGameLogic::SetShotType(const std::vector<std::string>& typesInfo) {
    Detail::AppendShotTypes(*this, typesInfo);
}

// ---- Shot --------------------------------------------------------------------------

void EightBallGameLogic::ResetState() {
    BaseGameLogic::ResetState();
    // The black gets the same extra ReOpen that the base gives the cue ball. A rack too small to
    // hold id 8 is passed over.
    if (BallStateData* black = Detail::RecordOrNull(BallsState, kBlackId)) {
        black->ReOpen();
    }
}

void EightBallGameLogic::OnCueBallHitBall(const BallListener& cueBall, const BallListener& hit) {
    const BallListener* struck = Detail::FirstCueBallContact(GameState, cueBall, hit);
    // Without a contact to judge, the verdict already in GameState must stay as it is.
    if (struck == nullptr) {
        return;
    }
    EightBallGameState& gs = GameState;
    const BallListener& ball = *struck;
    const PlayerGameData* shooter = CurrentPlayer();
    bool legal = false;
    if (BallRuleHelper::isBlackBall(ball)) {
        // On the open table the black may be struck first. Afterwards only a player who is on the
        // black may do so, even while the groups are still undecided.
        legal = gs.tableIsOpened || (shooter != nullptr && shooter->IsBlack);
    } else if (IsOrdinaryBall(ball)) {
        legal = gs.tableIsOpened || !gs.playersHasBallType ||
                (shooter != nullptr && PlayerGameData::PlayerHasSomeBallType(*shooter, ball));
    }
    // A barrier ball becomes the object ball although hitting it first is still a foul. Another
    // illegal ball is not offered, so objectBall stays as it was when OnBallHitBall reads it after
    // this hook.
    if (legal || BallRuleHelper::isBarrierBall(ball)) {
        SetObjectBall(ball);
    }
    gs.cueBallHasHitRightBall = legal;
    if (!legal) {
        gs.cueBallInHand = true;
        gs.needToChangeTurn = true;
        AddFoulReason(FOUL_NOT_HIT_RIGHT_BALL);
    }
}

void EightBallGameLogic::OnBallInPocket(const BallListener& ball, int pocketId, bool& cueBallInPocket) {
    // The base goes first: it fills the record and advances CurrentHoleIndex, which the black's
    // branch below takes back.
    BaseGameLogic::OnBallInPocket(ball, pocketId, cueBallInPocket);
    EightBallGameState& gs = GameState;
    const PlayerGameData* shooter = CurrentPlayer();

    if (BallRuleHelper::isBlackBall(ball)) {
        if (gs.tableIsOpened) {
            // With ResetBlackBall set, DecideGameIsEnd does not end the game on this black.
            gs.ResetBlackBall = true;
            gs.hasRightBallInPocket = true;
            gs.CurrentHoleIndex -= 1; // it goes back on the table
            // The value 0 is the one that makes a black pocketed on the break a foul. With other
            // values it simply counts as a right ball.
            if (IsBlackFirstInHoleFoul == 0) {
                gs.needToChangeTurn = true;
                gs.cueBallInHand = true;
                gs.blackBallInPocketFoul = true;
                AddFoulReason(FOUL_BLACK_BALL_IN_POCKET);
            }
            return;
        }
        const bool onBlack = shooter != nullptr && shooter->IsBlack;
        const bool calledPocket = ChoosePocketMode == 0 || (shooter != nullptr && pocketId == shooter->TargetPocketId);
        // Any ChoosePocketMode other than 0 demands the called pocket for the black. Outside the
        // break a black that fails here is not marked as a right ball, and its effect on the game
        // is left to DecideGameIsEnd.
        if (!onBlack || !calledPocket) {
            gs.blackBallInPocketFoul = true;
            AddFoulReason(FOUL_BLACK_BALL_IN_POCKET);
        } else {
            gs.hasRightBallInPocket = true;
        }
        return;
    }
    if (BallRuleHelper::isCueBall(ball)) {
        return;
    }
    // Before the groups are decided, any ball other than the black and the cue ball keeps the
    // turn.
    if (gs.tableIsOpened || !gs.playersHasBallType) {
        gs.hasRightBallInPocket = true;
        return;
    }
    // Groups decided: only the balls of the player at TurnId count.
    if (TurnId < 0 || static_cast<size_t>(TurnId) >= PlayerData.Players.size()) {
        return;
    }
    const PlayerGameData& owner = PlayerData.Players[static_cast<size_t>(TurnId)];
    if (PlayerGameData::PlayerHasSomeBallType(owner, ball)) {
        gs.hasRightBallInPocket = true;
        if (ChoosePocketMode == 2) {
            // Only the player's own balls are noted, one entry each, for CheckChoosePocketFoul at
            // the end of the shot.
            gs.CurrentInHoleBallIsRightPocket.push_back(pocketId == owner.TargetPocketId);
        }
    }
}

bool EightBallGameLogic::OnAllBallStop() {
    EightBallGameState& gs = GameState;
    BaseGameLogic::OnAllBallStop();
    // Must run while tableIsOpened still describes this shot. If the table were closed first, a
    // ball pocketed on the break would already assign the groups.
    DecideBallType();
    gs.tableIsOpened = false;
    // Has to precede DecideGameIsEnd, which reads foulReason to decide whether a pocketed black
    // counts.
    CheckChoosePocketFoul();
    bool gameIsEnd = DecideGameIsEnd();
    // Kept because the required-kind check below may change foulReason after the score has been
    // given.
    const int foulBeforeKinds = gs.foulReason;
    SetIsBlack(gameIsEnd);
    CheckShotTypeAndScore(foulBeforeKinds == 0);
    CheckBallsIsSkillshot();
    bool notFoul;
    // CheckBallsIsSkillshot clears NeedReset on entry, so a true value was set during that step.
    // The end of the game and the foul verdict are then decided again: a black that had ended the
    // game can be put back.
    if (NeedReset) {
        gameIsEnd = DecideGameIsEnd();
        notFoul = gs.foulReason == 0;
        SetIsBlack(gameIsEnd);
    } else {
        notFoul = foulBeforeKinds == 0;
    }
    // Comes after the shot kinds are classified, because ShotTypeGate still needs isBreak for this
    // shot.
    CheckIsBreak();
    // Comes last, since a scored game is decided by the points just added.
    DecideWinner(gameIsEnd, notFoul);
    return gameIsEnd;
}

// ---- End-of-shot steps ---------------------------------------------------------------

void EightBallGameLogic::DecideBallType() {
    EightBallGameState& gs = GameState;
    // Groups need a right ball pocketed after the break, with no foul and no ball in hand.
    if (gs.tableIsOpened || gs.playersHasBallType || !gs.hasRightBallInPocket || gs.cueBallInHand ||
        gs.foulReason != 0) {
        return;
    }
    gs.playersHasBallType = true;
    // Makes CheckBallsIsSkillshot skip its test for the shot that decides the groups.
    BallHasTypeInThisRound = true;
    const BallStateData* first = Detail::RecordOrNull(BallsState, gs.firstInPocketId);
    PlayerGameData* p0 = PlayerData.MainPlayer();
    PlayerGameData* p1 = PlayerData.OtherPlayer();
    if (first != nullptr && p0 != nullptr && p1 != nullptr) {
        const bool stripe = BallRuleHelper::isStripesBall(*first);
        if (stripe || BallRuleHelper::isSolidsBall(*first)) {
            // The first ball pocketed decides. If it is a stripe, the shooter gets stripes and the
            // other player solids, even if solids fell later in the same shot.
            PlayerGameData* shooter = p0->MyTurn ? p0 : p1->MyTurn ? p1 : nullptr;
            PlayerGameData* other = shooter == p0 ? p1 : p0;
            if (shooter != nullptr) {
                shooter->SetIsStripes(stripe);
                other->SetIsStripes(!stripe);
            }
        }
    }
    if (NeedAddScore) {
        // Only now can a stored ball be matched to an owner, as the lookup goes by the group just
        // assigned.
        CreditStoredScores();
    }
}

void EightBallGameLogic::CheckChoosePocketFoul() {
    EightBallGameState& gs = GameState;
    if (ChoosePocketMode != 2 || gs.CurrentInHoleBallIsRightPocket.empty()) {
        return;
    }
    // One own ball in the called pocket excuses the rest: the entries false, true give no foul,
    // while false, false do.
    for (bool right : gs.CurrentInHoleBallIsRightPocket) {
        if (right) {
            return;
        }
    }
    gs.needToChangeTurn = true;
    gs.cueBallInHand = true;
    AddFoulReason(FOUL_BALL_IN_INCORRECT_POCKET);
}

bool EightBallGameLogic::DecideGameIsEnd() {
    EightBallGameState& gs = GameState;
    const BallStateData* black = Detail::RecordOrNull(BallsState, kBlackId);
    if (black == nullptr || black->InPocket < 0 || gs.ResetBlackBall) {
        return false;
    }
    // IsFoulBlackEndGame equal to 0 ends the game on a fouled black too. With another value a foul
    // puts the black back instead.
    if (IsFoulBlackEndGame == 0 || gs.foulReason == 0) {
        gs.needToChangeTurn = false;
        return true;
    }
    gs.needToChangeTurn = true;
    // Also makes a second call in the same shot return false.
    gs.ResetBlackBall = true; // the driver puts the black back
    return false;
}

// Marks who is on the black. IsBlack is only ever set here, not cleared, so the second run in
// OnAllBallStop cannot take it back.
void EightBallGameLogic::SetIsBlack(bool gameIsEnd) {
    if (gameIsEnd) {
        return;
    }
    PlayerGameData* p0 = PlayerData.MainPlayer();
    PlayerGameData* p1 = PlayerData.OtherPlayer();
    if (p0 == nullptr || p1 == nullptr) {
        return;
    }
    const EightBallGameState& gs = GameState;
    const int last = LastOrdinaryId(BallsState);

    if (!gs.playersHasBallType) {
        for (int id = 1; id <= last; ++id) {
            if (id != kBlackId && BallsState[static_cast<size_t>(id)].InPocket < 0) {
                return;
            }
        }
        for (int id : ballInLockPocket) {
            if (id != kBlackId) {
                return;
            }
        }
        // With no groups, the player who shoots next gets the black once all ordinary balls are
        // down. If player 0 has the turn and it does not change, that is player 0; if it changes,
        // player 1.
        const bool change = gs.needToChangeTurn;
        if ((p0->MyTurn && !change) || (p1->MyTurn && change)) {
            p0->IsBlack = true;
        }
        if ((p1->MyTurn && !change) || (p0->MyTurn && change)) {
            p1->IsBlack = true;
        }
        return;
    }

    // A group without a ball left outside the pockets is cleared, which includes a group that has
    // no records in this rack.
    auto groupCleared = [&](const PlayerGameData& player) {
        for (int id = 1; id <= last; ++id) {
            const BallStateData& b = BallsState[static_cast<size_t>(id)];
            if (id != kBlackId && b.InPocket < 0 && PlayerGameData::PlayerHasSomeBallType(player, b)) {
                return false;
            }
        }
        return true;
    };
    const bool c0 = groupCleared(*p0);
    const bool c1 = groupCleared(*p1);
    // A group ball in a locked pocket decides for the other player alone.
    for (int id : ballInLockPocket) {
        const BallStateData* b = Detail::RecordOrNull(BallsState, id);
        if (id == kBlackId || b == nullptr) {
            continue;
        }
        // The first group ball in the list settles it and ends the search. If both groups are
        // cleared and that ball is player 0's, only player 1 goes on the black.
        if (PlayerGameData::PlayerHasSomeBallType(*p0, *b)) {
            if (c1) {
                p1->IsBlack = true;
            }
            return;
        }
        if (PlayerGameData::PlayerHasSomeBallType(*p1, *b)) {
            if (c0) {
                p0->IsBlack = true;
            }
            return;
        }
    }
    if (c0) {
        p0->IsBlack = true;
    }
    if (c1) {
        p1->IsBlack = true;
    }
}

void EightBallGameLogic::CheckBallsIsSkillshot() {
    NeedReset = false;
    if (IsBlackSkillShotEndGame == 0 || !GameState.playersHasBallType || BallHasTypeInThisRound) {
        // The exemption lasts for one shot: the flag set by DecideBallType is dropped here, and
        // the next shot is tested.
        BallHasTypeInThisRound = false;
        return;
    }
    Detail::CheckRequiredKindBalls(*this);
}

void EightBallGameLogic::CheckBallIsSkillshot(int ballId) {
    BallStateData* ball = Detail::RecordOrNull(BallsState, ballId);
    if (ball == nullptr) {
        return;
    }
    const bool isBlack = BallRuleHelper::isBlackBall(*ball);
    if (isBlack) {
        const PlayerGameData* shooter = CurrentPlayer();
        if (shooter == nullptr || !shooter->IsBlack) {
            return;
        }
        if (ChoosePocketMode != 0 && shooter->TargetPocketId != kBlackId) {
            return;
        }
    }
    // One matching code in typeList is enough. The any-kind code -1 is not enabled in this call,
    // so it does not match.
    if (CheckBallSkillShotById(ballId, typeList)) {
        return;
    }
    Detail::FailRequiredKind(*this, *ball, isBlack);
}

void EightBallGameLogic::DecideWinner(bool gameIsEnd, bool notFoul) {
    if (!gameIsEnd) {
        return;
    }
    const bool mainHasTurn = Detail::MainPlayerHasTurn(PlayerData);
    bool mainWins;
    // A foul on the deciding shot gives the win to the player without the turn, whatever the
    // scores.
    if (!notFoul) {
        mainWins = !mainHasTurn;
    } else if (NeedAddScore) {
        const PlayerGameData* p0 = PlayerData.MainPlayer();
        const PlayerGameData* p1 = PlayerData.OtherPlayer();
        const int s0 = p0 != nullptr ? p0->PlayerScore : 0;
        const int s1 = p1 != nullptr ? p1->PlayerScore : 0;
        // Equal scores go to the player with the turn: 40 to 40 with the main player's turn is a
        // win for the main player.
        mainWins = s0 > s1 || (s0 == s1 && mainHasTurn);
    } else {
        mainWins = mainHasTurn;
    }
    Detail::SetMainPlayerWins(PlayerData, mainWins);
}

// ---- Shot kinds and score ------------------------------------------------------------

bool EightBallGameLogic::IsCurrentPlayersBall(const BallStateData& ball) const {
    const PlayerGameData* shooter = CurrentPlayer();
    if (shooter == nullptr) {
        return false;
    }
    return PlayerGameData::PlayerHasSomeBallType(*shooter, ball) ||
           (BallRuleHelper::isBlackBall(ball) && shooter->IsBlack);
}

bool EightBallGameLogic::ShotTypeGate(const BallStateData& ball, bool notFoul) const {
    return IsCurrentPlayersBall(ball) && !GameState.isBreak && (SkillShotVersion > 0 || notFoul);
}

void EightBallGameLogic::OnShotTypeFound(const BallStateData& ball, ShotType kind, bool notFoul) {
    if (NeedAddScore && notFoul) {
        // Pays the kind alone. Pocket points are held back so that a ball with several kinds does
        // not earn them several times; CheckShotTypeAndScore adds them.
        AddPlayerScore(kind, ball, ball.InPocket, true, false, false);
    }
}

void EightBallGameLogic::CheckShotTypeAndScore(bool notFoul) {
    // The kinds are found and paid through OnShotTypeFound before the plain values follow. A legal
    // bank that is also a kick over one cushion earns bankShot, kickShot, basicScore and one
    // pocket value.
    CheckShotType(notFoul);
    if (!NeedAddScore) {
        return;
    }
    const int last = LastOrdinaryId(BallsState);
    for (int id = 1; id <= last; ++id) {
        const BallStateData& ball = BallsState[static_cast<size_t>(id)];
        if (!IsPocketedThisShot(id)) {
            continue;
        }
        // On a foul, or for a ball that is not the shooter's, the basic points are still given but
        // the pocket points are not.
        const bool ballNotFoul = notFoul && IsCurrentPlayersBall(ball);
        const bool isBlack = BallRuleHelper::isBlackBall(ball);
        if (isBlack && !notFoul) {
            continue; // a fouled black earns nothing
        }
        AddPlayerScore(ShotType::None, ball, ball.InPocket, ballNotFoul, isBlack, true);
    }
}

void EightBallGameLogic::AddPlayerScore(ShotType shotType, const BallStateData& ball, int pocketId, bool notFoul,
                                        bool isBlackBall, bool needAddPocketScore) {
    PlayerGameData* shooter = PlayerData.CurrentPlayer();
    if (!GameState.playersHasBallType) {
        // No owner is known yet, so the facts are kept instead of points, and CreditStoredScores
        // works out their value later.
        storedScoreDatas.push_back({shooter != nullptr ? shooter->PlayerId : TurnId, ball.ID, shotType, pocketId});
        return;
    }
    if (shooter == nullptr) {
        return;
    }
    PlayerGameData* recipient = shooter;
    // A ball that is not the shooter's pays the first other player. The amount comes from that
    // recipient's own PlayerScoreData, not from the shooter's.
    if (!IsCurrentPlayersBall(ball)) {
        recipient = nullptr;
        for (PlayerGameData& p : PlayerData.Players) {
            if (&p != shooter) {
                recipient = &p;
                break;
            }
        }
        if (recipient == nullptr) {
            return;
        }
    }
    AddPoints(*recipient, KindValue(recipient->PlayerScoreData, shotType, isBlackBall));
    if (needAddPocketScore && notFoul) {
        AddPoints(*recipient, PocketValue(recipient->PlayerScoreData, pocketId));
    }
}

void EightBallGameLogic::CreditStoredScores() {
    for (const StoredScoreData& stored : storedScoreDatas) {
        const BallStateData* ball = Detail::RecordOrNull(BallsState, stored.ballId);
        if (ball == nullptr) {
            continue;
        }
        const bool stripe = BallRuleHelper::isStripesBall(*ball);
        PlayerGameData* owner = nullptr;
        for (PlayerGameData& p : PlayerData.Players) {
            // The owner is found by group, not by who pocketed the ball.
            if (p.IsStripes() == stripe) {
                owner = &p;
                break;
            }
        }
        if (owner == nullptr) {
            continue;
        }
        AddPoints(*owner, KindValue(owner->PlayerScoreData, stored.shotType, false));
        // Pocket points require the owner to have pocketed the ball himself. A stripe stored by a
        // player who then gets solids brings its kind value to the opponent, without the pocket
        // value.
        if (stored.playerId == owner->PlayerId) {
            AddPoints(*owner, PocketValue(owner->PlayerScoreData, stored.pocketId));
        }
    }
}

} // namespace Voru::Core::Rule
