/*
 * Turns the physics contacts of a shot into flags in GameState and ordered event lists in
 * BallsState, then derives fouls, turn changes and shot kinds from them. Edge and corner contacts
 * are first reduced to a cushion index and meet in OnBallHitCushion, so the lists hold cushion
 * indices and ball ids. The end-of-shot checks read the flags, while CheckShotType replays the
 * lists and so depends on their order. InitPockets and InitCorners must come before the contacts,
 * since the index arithmetic and the pocket neighbour test use the table's data.
 */
#include "rules/BaseGameLogic.h"

#include <cassert>
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "platform/engine/Debug.h"
#include "rules/BallRuleHelper.h"

namespace Voru::Core::Rule {

namespace {

bool Contains(const std::vector<int>& list, int value) {
    for (int v : list) {
        if (v == value) {
            return true;
        }
    }
    return false;
}

const char* BoolText(bool b) {
    return b ? "True" : "False";
}

} // namespace

// BallCount is read here and again by ReOpenTable(true). Between those points the number of
// records stays fixed, whatever the scripts write to the static.
BaseGameLogic::BaseGameLogic() {
    BallsState.resize(static_cast<size_t>(BallCount));
    PlayerData.InitPlayers(2);
    ReOpenTable(true);
}

void BaseGameLogic::InitPockets(std::span<const PocketListener> pockets) {
    // The span does not own the listeners: the table must keep its array in place for as long as
    // this object or a copy of it is used.
    PocketListeners = pockets;
    // The count also closes the ring of cushions: jaw edge and corner ids next to pocket 0 wrap to
    // the last cushion with it.
    MaxPocketCount = static_cast<int>(pockets.size());
}

void BaseGameLogic::InitCorners(std::span<const CornerListener> cornerList) {
    CornerListeners = cornerList;
}

// GameState is reopened in both cases, but ids and numbers are written only with isInit, because
// assign has just replaced the records with blank ones. Without isInit the vector keeps its size
// even if BallCount has changed.
void BaseGameLogic::ReOpenTable(bool isInit) {
    GameState.ReOpenTable();
    if (isInit) {
        BallsState.assign(static_cast<size_t>(BallCount), BallStateData{});
    }
    for (size_t id = 0; id < BallsState.size(); ++id) {
        BallStateData& rec = BallsState[id];
        if (isInit) {
            rec.ID = static_cast<int>(id);
            // Ids from CommonBallCount up carry no number: with a count of 16, ball 15 has number
            // 15 and ball 16 has -1.
            rec.Number = static_cast<int>(id) < CommonBallCount ? static_cast<int>(id) : -1;
        }
        rec.ReOpen();
    }
}

void BaseGameLogic::ResetGameAndBallState() {
    GameState.ResetState();
    for (BallStateData& rec : BallsState) {
        rec.Reset();
        // The cue ball gets ReOpen on top of Reset, which in this class the other balls receive
        // only through ReOpenTable.
        if (BallRuleHelper::isCueBall(rec)) {
            rec.ReOpen();
        }
    }
}

void BaseGameLogic::ResetState() {
    ResetGameAndBallState();
    // OnBallInPocket sets IsCueBall on the shooter when the cue ball falls, and it is cleared here
    // so that it describes one shot. The size test lets a list of fewer than two players pass.
    for (size_t i = 0; i < PlayerData.Players.size() && i < 2; ++i) {
        PlayerData.Players[i].IsCueBall = false;
    }
}

// The ball id doubles as the index into BallsState, so ids must start at 0 and BallCount must
// cover the highest one.
BallStateData& BaseGameLogic::Record(const Physics::BallBase& ball) {
    assert(ball.ID >= 0 && static_cast<size_t>(ball.ID) < BallsState.size() && "ball id outside the rule records");
    return BallsState[static_cast<size_t>(ball.ID)];
}

// ---- Contacts -------------------------------------------------------------------

void BaseGameLogic::OnBallHitBoundary(const BallListener& ball, int boundaryId) {
    OnBallHitCushion(ball, boundaryId);
}

void BaseGameLogic::OnBallHitInBoundary(const BallListener& ball, int inboundaryId) {
    // Jaw edge 2p + 1 (P1–P2) borders cushion p; edge 2p (P3–P4) borders cushion p − 1.
    int k = inboundaryId - 1;
    // Edge 0 belongs to the last cushion: with 6 pockets -1 becomes 11 and then 5. Without the
    // wrap, -1 / 2 would truncate to 0 and credit cushion 0.
    if (k < 0) {
        k = 2 * MaxPocketCount - 1;
    }
    // Halving joins the two jaw edges that border one cushion: edges 3 and 4 arrive as 2 and 3,
    // and both give cushion 1.
    OnBallHitCushion(ball, k / 2);
}

void BaseGameLogic::OnBallHitCorner(const BallListener& ball, int cornerId) {
    // Ids below n are cushion ends (two per cushion); from n on they are the jaw corners,
    // C + 2p at P1 and C + 2p − 1 at P3 of pocket p (2C − 1 for pocket 0). Id n itself is
    // the P1 jaw corner of pocket 0 and maps like every other P1 corner.
    assert(!CornerListeners.empty() && "OnBallHitCorner before InitCorners");
    const int n = static_cast<int>(CornerListeners.size());
    const int pockets = MaxPocketCount;
    int c;
    if (cornerId < n) {
        // Ends 4 and 5 both give cushion 2.
        c = cornerId / 2;
    } else {
        // With n = 12 and 6 pockets, id 15 gives k = 2 and, being odd, cushion 2. Id 23 gives k =
        // 6, which is past the last pocket and wraps to 0.
        int k = (cornerId - n + 1) / 2;
        if (k > pockets - 1) {
            k = 0;
        }
        // The parity is taken from the whole id, not from its offset past n. That works because
        // two ends per cushion keep n even.
        if (cornerId % 2 != 0) {
            c = k;
        } else {
            c = k - 1;
            // Id 12 gives k = 0 and would end at cushion -1; adding the pocket count makes it 5.
            if (k < 1) {
                c += pockets;
            }
        }
    }
    OnBallHitCushion(ball, c);
}

// Common end of the boundary, jaw and corner handlers. On the open table it also counts the
// distinct balls that reached a cushion: ball 3 sets bit 4 of the mask, so its second cushion
// leaves ballsHitBoardCount alone. The cue ball is counted like the others, and CheckWeakBreakFoul
// compares the total with 4.
void BaseGameLogic::OnBallHitCushion(const BallListener& ball, int boundaryId) {
    GameState.anyHitCushion = true;
    Record(ball).EventList.emplace_back(BallEventType::BallHitCushion, boundaryId);
    if (GameState.tableIsOpened) {
        const int bit = 1 << (ball.ID + 1);
        if ((GameState.ballsHitBoardMask & bit) == 0) {
            GameState.ballsHitBoardMask |= bit;
            GameState.ballsHitBoardCount += 1;
        }
    }
}

// Both balls record the contact with the other's id, so CheckShotType can replay either list by
// itself.
void BaseGameLogic::OnBallHitBall(const BallListener& ball1, const BallListener& ball2) {
    Record(ball1).EventList.emplace_back(BallEventType::BallHitBall, ball2.ID);
    Record(ball2).EventList.emplace_back(BallEventType::BallHitBall, ball1.ID);
    const bool cueInvolved = IsOneOfTwoBallIsCueball(ball1, ball2);
    // The hook must run before objectBall is read below, because a rule set may choose the object
    // ball inside it and the flag then has to be judged against that choice.
    if (cueInvolved) {
        OnCueBallHitBall(ball1, ball2);
    }
    const int objectBall = GameState.objectBall;
    // The flag is assigned anew at each contact. With object ball 5, the cue ball meeting 5 gives
    // false and meeting 7 gives true; two balls meeting without the cue ball give true.
    if (!cueInvolved) {
        GameState.anyOtherBallHitBall = true;
    } else if (objectBall == -1 || objectBall == ball1.ID) {
        GameState.anyOtherBallHitBall = false;
    } else {
        GameState.anyOtherBallHitBall = objectBall != ball2.ID;
    }
}

bool BaseGameLogic::IsOneOfTwoBallIsCueball(const BallListener& ball1, const BallListener& ball2) const {
    return BallRuleHelper::isCueBall(ball1) || BallRuleHelper::isCueBall(ball2);
}

void BaseGameLogic::SetObjectBall(const BallListener& ball) {
    // The first ball offered is kept. While objectBall is not -1, later calls change neither the
    // id nor a record.
    if (GameState.objectBall == -1) {
        GameState.objectBall = ball.ID;
        Record(ball).IsObjectBall = true;
    }
}

void BaseGameLogic::OnCueBallHitBall(const BallListener& /*cueBall*/, const BallListener& /*ball*/) {}

// Stores where, in which round, in what order and by whom the ball fell, then marks the
// consequences. IsPocketedThisShot compares HoleRound with RoundId, so RoundId must not advance
// before the shot is judged. A missing shooter is stored as -2.
void BaseGameLogic::OnBallInPocket(const BallListener& ball, int pocketId, bool& cueBallInPocket) {
    EightBallGameState& gs = GameState;
    if (gs.firstInPocketId < 0 && !BallRuleHelper::isBarrierBall(ball)) {
        gs.firstInPocketId = ball.ID;
    }
    gs.CurrentHoleIndex += 1;
    BallStateData& rec = Record(ball);
    const PlayerGameData* shooter = CurrentPlayer();
    rec.InPocket = pocketId;
    rec.HoleRound = RoundId;
    rec.HoleIndex = gs.CurrentHoleIndex;
    rec.HolePlayer = shooter ? shooter->PlayerId : -2;
    // The cue ball is counted too, so its fall alone already keeps CheckNotHitCushionFoul from
    // firing.
    gs.totalInHoleCount += 1;

    if (BallRuleHelper::isCueBall(ball)) {
        if (PlayerGameData* p = PlayerData.CurrentPlayer()) {
            p->IsCueBall = true;
        }
        gs.needToChangeTurn = true;
        gs.cueBallInHand = true;
        AddFoulReason(FOUL_CUE_BALL_IN_HOLE);
        cueBallInPocket = true;
        gs.cueBallInPocket = true;
        // The cue ball's record keeps the number it took: if the counter went from 2 to 3 for it,
        // it returns to 2 here and the next ball gets 3 as well.
        gs.CurrentHoleIndex -= 1; // the cue ball takes no place in the order
        return;
    }
    if (gs.objectBall != -1 && gs.objectBall != ball.ID) {
        gs.otherBallInHole = true;
    }
    // Locks count only once the groups are decided, since the check depends on whose ball fell.
    if (gs.playersHasBallType && !LockPocketIndex.empty()) {
        CheckBallsIsFourPocket(ball, pocketId);
    }
}

// The cushions beside a pocket can be brushed by a ball on its way in, so the shot-type checks
// count a cushion only when this returns true. Both ids must come from the same table as
// PocketListeners.
bool BaseGameLogic::IsNotPocketBoundary(int pocketId, int boundaryId) const {
    assert(pocketId >= 0 && static_cast<size_t>(pocketId) < PocketListeners.size() &&
           "pocket id outside PocketListeners");
    return !Contains(PocketListeners[static_cast<size_t>(pocketId)].adjacentEdgeList, boundaryId);
}

// ---- End of shot -----------------------------------------------------------------

bool BaseGameLogic::OnAllBallStop() {
    if (!GameState.hasRightBallInPocket) {
        GameState.needToChangeTurn = true;
    }
    CheckWeakBreakFoul();
    CheckNotHitCushionFoul();
    CheckNotHitRightBallFoul();
    return false;
}

// A break passes when the cue ball hit a right ball and a right ball fell. Otherwise the turn
// changes, and too few balls on the cushions make it a foul as well: three distinct balls give
// FOUL_BREAK_FAIL and ball in hand, four give just the turn change.
void BaseGameLogic::CheckWeakBreakFoul() {
    EightBallGameState& gs = GameState;
    gs.isWeakOpen = false;
    if (!gs.tableIsOpened || (gs.cueBallHasHitRightBall && gs.hasRightBallInPocket)) {
        return;
    }
    gs.needToChangeTurn = true;
    if (gs.ballsHitBoardCount < 4) {
        gs.cueBallInHand = true;
        gs.isWeakOpen = true;
        AddFoulReason(FOUL_BREAK_FAIL);
    }
}

void BaseGameLogic::CheckNotHitCushionFoul() {
    // One cushion contact by whichever ball, or one pocketed ball, is enough to avoid the foul.
    // Whether it came before or after the first ball contact is not examined.
    if (!GameState.anyHitCushion && GameState.totalInHoleCount == 0) {
        GameState.cueBallInHand = true;
        GameState.needToChangeTurn = true;
        AddFoulReason(FOUL_NO_HIT_CUSHION);
    }
}

// Covers the shot in which the cue ball touches no ball, so that OnCueBallHitBall did not run. If
// that hook has already reported the same code, AddFoulReason does not add it twice.
void BaseGameLogic::CheckNotHitRightBallFoul() {
    if (!GameState.cueBallHasHitRightBall) {
        GameState.cueBallInHand = true;
        GameState.needToChangeTurn = true;
        AddFoulReason(FOUL_NOT_HIT_RIGHT_BALL);
    }
}

void BaseGameLogic::OnOutOfTime() {
    // Closing the table ends the break rules that depend on tableIsOpened. needToChangeTurn is not
    // touched here.
    GameState.tableIsOpened = false;
    GameState.cueBallInHand = true;
    AddFoulReason(FOUL_OUT_OF_TIME);
}

// ---- Turns and fouls -------------------------------------------------------------

void BaseGameLogic::SetTurn(int turnId) {
    TurnId = turnId;
    PlayerData.SetTurn(turnId);
}

void BaseGameLogic::ChangeTurn() {
    if (AlwaysMyTurn) {
        TurnId = 0;
    } else {
        // With two players the index runs 0, 1, 0. TurnCount below grows under AlwaysMyTurn too,
        // although the turn then goes to index 0.
        TurnId += 1;
        if (TurnId >= static_cast<int>(PlayerData.Players.size())) {
            TurnId = 0;
        }
    }
    PlayerData.SetTurn(TurnId);
    TurnCount += 1;
}

void BaseGameLogic::AddFoulReason(int type) {
    assert(type > 0 && "foul codes are positive powers of ten");
    // The digit test in 64 bits: type × 10 exceeds 32 bits for the code 10^9.
    const int64_t sum = GameState.foulReason;
    const int64_t code = type;
    // Isolates the decimal digit of this code. With foulReason 1010, code 10 gives (1010 % 100) /
    // 10 = 1 and is already present, while code 100 gives (1010 % 1000) / 100 = 0 and is added,
    // making 1110.
    if ((sum % (code * 10)) / code > 0) {
        return;
    }
    // Sums of distinct codes stay below 2^31; a value the scripts wrote wraps as a 32-bit sum.
    GameState.foulReason =
        static_cast<int32_t>(static_cast<uint32_t>(GameState.foulReason) + static_cast<uint32_t>(type));
}

bool BaseGameLogic::ChooseBlackBallTargetPocket() const {
    const PlayerGameData* p = CurrentPlayer();
    return p != nullptr && p->IsBlack;
}

// ---- Locked pockets --------------------------------------------------------------

std::vector<int> BaseGameLogic::ParseScriptIntegers(const std::vector<std::string>& texts, std::string_view operation) {
    std::vector<int> parsed;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Only a truly empty text is skipped. One made of blanks goes on, is trimmed to nothing
        // and is rejected below.
        if (texts[i].empty()) {
            continue;
        }
        // from_chars accepts neither leading blanks nor a plus sign, so both are removed first.
        std::string_view text = texts[i];
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
            text.remove_prefix(1);
        }
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
            text.remove_suffix(1);
        }
        // A plus before a minus stays, so that "+-5" fails instead of being read as -5. A lone "+"
        // fails as well.
        if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
            text.remove_prefix(1);
        }
        int value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A number must use up the whole text: "3a" and "3.0" stop early, and a value outside the
        // int range sets ec. The element number in the message counts from 1 and includes skipped
        // empty texts.
        if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
            throw std::invalid_argument(std::string(operation) + ": element " + std::to_string(i + 1) + " (\"" +
                                        texts[i] + "\") is not an integer");
        }
        parsed.push_back(value);
    }
    return parsed;
}

void BaseGameLogic::SetFourPocket(const std::vector<std::string>& pocketInfo) {
    // Parsing into a local first means that an exception leaves both the locks and the list of
    // balls in them as they were.
    std::vector<int> parsed = ParseScriptIntegers(pocketInfo, "SetFourPocket");
    LockPocketIndex = std::move(parsed);
    ballInLockPocket.clear();
}

void BaseGameLogic::CheckBallsIsFourPocket(const BallListener& ball, int pocketId) {
    if (!Contains(LockPocketIndex, pocketId)) {
        return;
    }
    // The ball is listed whoever owns it. SetIsBlack of the eight-ball rules later uses the list
    // to see whose ball was lost to a lock.
    ballInLockPocket.push_back(ball.ID);
    const PlayerGameData* p = CurrentPlayer();
    if (p == nullptr) {
        return;
    }
    const bool onBlack = p->IsBlack;
    if (!PlayerGameData::PlayerHasSomeBallType(*p, ball) && !(BallRuleHelper::isBlackBall(ball) && onBlack)) {
        return;
    }
    EightBallGameState& gs = GameState;
    gs.hasRightBallInPocket = false;
    gs.cueBallInHand = true;
    gs.needToChangeTurn = true;
    gs.cleanShot = false;
    gs.multipot = false;
    if (TurnId == 0) {
        AddFoulReason(onBlack ? FOUL_EIGHT_BALL_IN_LOCK_POCKET : FOUL_OBJECT_BALL_IN_LOCK_POCKET);
    }
}

// ---- Shot kinds ------------------------------------------------------------------

bool BaseGameLogic::HasKickShot() const {
    // Like the four queries after it, this reads the plain flag. Under the base rules a kick found
    // on a fouled shot sets only KickShotIgFoul, so it is not reported here.
    for (const auto& b : BallsState) {
        if (b.KickShot) {
            return true;
        }
    }
    return false;
}

bool BaseGameLogic::HasBankShot() const {
    for (const auto& b : BallsState) {
        if (b.BankShot) {
            return true;
        }
    }
    return false;
}

bool BaseGameLogic::HasComboShot() const {
    for (const auto& b : BallsState) {
        if (b.ComboShot) {
            return true;
        }
    }
    return false;
}

bool BaseGameLogic::HasCaromShot() const {
    for (const auto& b : BallsState) {
        if (b.CaromShot) {
            return true;
        }
    }
    return false;
}

bool BaseGameLogic::HasKissShot() const {
    for (const auto& b : BallsState) {
        if (b.KissShot) {
            return true;
        }
    }
    return false;
}

void BaseGameLogic::ChangeTurnWhenNotInHole() {
    if (!GameState.hasRightBallInPocket) {
        GameState.needToChangeTurn = true;
    }
}

void BaseGameLogic::CheckIsBreak() {
    // The old value is kept before it can be cleared. A break in which the cue ball hit nothing
    // leaves isBreak set, so the next shot is still a break.
    GameState.isBreakOnBegin = GameState.isBreak;
    if (GameState.cueBallHasHitSomeBall) {
        GameState.isBreak = false;
    }
}

bool BaseGameLogic::IsPocketedThisShot(int ballId) const {
    if (ballId < 0 || static_cast<size_t>(ballId) >= BallsState.size()) {
        return false;
    }
    const BallStateData& b = BallsState[static_cast<size_t>(ballId)];
    // InPocket alone may stem from an earlier shot; HoleRound ties it to the current one.
    return b.InPocket >= 0 && b.HoleRound == RoundId;
}

// Looks for a cushion between two contacts of the cue ball with the object ball. For object ball
// 5, the events ball 5, cushion 2, ball 5 give true, provided that 5 fell in this shot and cushion
// 2 is not beside its pocket.
bool BaseGameLogic::CheckWhiteBallHasKissBoundary(const BallStateData& whiteBallData) const {
    const int objectBall = GameState.objectBall;
    if (objectBall < 0 || !IsPocketedThisShot(objectBall)) {
        return false;
    }
    const auto& events = whiteBallData.EventList;
    int first = -1;
    int last = -1;
    int hits = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].Type == BallEventType::BallHitBall && events[i].Id == objectBall) {
            if (first < 0) {
                first = static_cast<int>(i);
            }
            last = static_cast<int>(i);
            ++hits;
        }
    }
    // A single contact leaves no stretch between first and last to search.
    if (hits < 2 || first >= last) {
        return false;
    }
    const int pocket = BallsState[static_cast<size_t>(objectBall)].InPocket;
    for (int i = first; i < last; ++i) {
        const BallStateEvent& e = events[static_cast<size_t>(i)];
        if (e.Type == BallEventType::BallHitCushion && IsNotPocketBoundary(pocket, e.Id)) {
            return true;
        }
    }
    return false;
}

bool BaseGameLogic::ShotTypeGate(const BallStateData& ball, bool notFoul) const {
    return !BallRuleHelper::isBarrierBall(ball) && !GameState.isBreak && (SkillShotVersion > 0 || notFoul);
}

void BaseGameLogic::CheckShotType(bool notFoul) {
    // 1. The cushions the cue ball touched before its first ball contact, and that ball.
    std::vector<int> kickCushions;
    int firstTouched = -1;
    // Record 0 is taken as the cue ball, so the records must not be empty.
    const BallStateData& white = BallsState[0];
    for (const BallStateEvent& e : white.EventList) {
        if (e.Type == BallEventType::BallHitBall) {
            firstTouched = e.Id;
            // Cushions after the first ball contact do not make a kick, so collecting ends here.
            // If the cue ball met no ball, firstTouched stays -1.
            break;
        }
        if (e.Type == BallEventType::BallHitCushion) {
            kickCushions.push_back(e.Id);
        }
    }
    const bool kissWhite = CheckWhiteBallHasKissBoundary(white);
    const bool plain = ShotTypePlainFlag(notFoul);

    auto isCueId = [this](int id) {
        return id >= 0 && static_cast<size_t>(id) < BallsState.size() &&
               BallRuleHelper::isCueBall(BallsState[static_cast<size_t>(id)]);
    };

    for (size_t id = 1; id < BallsState.size(); ++id) {
        BallStateData& ball = BallsState[id];
        // An ungated ball is skipped before its flags are written, so it gets neither plain nor
        // IgFoul marks.
        if (!IsPocketedThisShot(static_cast<int>(id)) || !ShotTypeGate(ball, notFoul)) {
            continue;
        }
        const int pocket = ball.InPocket;
        int cueHits = 0;
        std::vector<int> touched;
        int first = -1;
        bool bank = false;
        bool kissAfterCushion = false;
        for (const BallStateEvent& e : ball.EventList) {
            if (e.Type == BallEventType::BallHitBall) {
                if (isCueId(e.Id)) {
                    ++cueHits;
                }
                if (!Contains(touched, e.Id)) {
                    touched.push_back(e.Id);
                }
                if (first < 0) {
                    first = e.Id;
                }
                // In version 0 a later ball contact cancels the bank, so only a cushion after the
                // last ball contact counts: cushion then ball 7 gives no bank.
                if (SkillShotVersion == 0) {
                    bank = false;
                }
            } else if (e.Type == BallEventType::BallHitCushion && IsNotPocketBoundary(pocket, e.Id)) {
                // From version 1 on, the bank belongs to the ball the cue ball touched first, and
                // only while it has met fewer than two distinct balls. A contact with ball 7 after
                // the cushion then no longer cancels it.
                if (SkillShotVersion == 0 || (static_cast<int>(id) == firstTouched && touched.size() < 2)) {
                    bank = true;
                }
                if (cueHits > 0) {
                    kissAfterCushion = true;
                }
            }
        }
        const int distinct = static_cast<int>(touched.size());

        // Sets the flag that ignores fouls in any case and the plain one to the rule set's
        // verdict. The hook runs last, so it sees the ball with both flags written.
        auto found = [&](ShotType kind) {
            switch (kind) {
            case ShotType::KissShot:
                ball.KissShotIgFoul = true;
                ball.KissShot = plain;
                break;
            case ShotType::ComboShot:
                ball.ComboShotIgFoul = true;
                ball.ComboShot = plain;
                break;
            case ShotType::CaromShot:
                ball.CaromShotIgFoul = true;
                ball.CaromShot = plain;
                break;
            case ShotType::KickShot:
                ball.KickShotIgFoul = true;
                ball.KickShot = plain;
                break;
            case ShotType::BankShot:
                ball.BankShotIgFoul = true;
                ball.BankShot = plain;
                break;
            case ShotType::None:
                return;
            }
            OnShotTypeFound(ball, kind, notFoul);
        };

        // A kiss needs at least two contacts with the cue ball and excludes the other kinds, hence
        // the continue.
        if ((kissWhite || kissAfterCushion) && cueHits > 1) {
            found(ShotType::KissShot);
            continue;
        }
        // A ball the cue ball never touched was sent in by another ball. This cannot coincide with
        // a carom, which needs the cue ball as the first contact.
        if (cueHits == 0 && !ball.IsObjectBall) {
            found(ShotType::ComboShot);
        }
        // Object ball 5 struck by the cue ball and then meeting 7 has two distinct contacts and
        // qualifies. Object ball 5 touched by the cue ball alone does not, but a ball other than
        // the object ball does.
        if (first >= 0 && isCueId(first) && (distinct > 1 || !ball.IsObjectBall)) {
            found(ShotType::CaromShot);
        }
        // Cushions beside this ball's own pocket are left out. Two remaining cushions call the
        // hook twice, so a rule set that scores there scores both.
        for (int cushion : kickCushions) {
            if (IsNotPocketBoundary(pocket, cushion)) {
                found(ShotType::KickShot);
            }
        }
        if (bank) {
            found(ShotType::BankShot);
        }
    }

    if (ShotTypeDecidesCleanShot(notFoul)) {
        const EightBallGameState& gs = GameState;
        // A clean shot means that no ball touched a cushion, the last judged ball contact was with
        // the object ball, and that ball is in a pocket. When the rule set declines to decide,
        // cleanShot and multipot keep their values.
        GameState.cleanShot = !gs.anyOtherBallHitBall && !gs.anyHitCushion && gs.objectBall >= 0 &&
                              static_cast<size_t>(gs.objectBall) < BallsState.size() &&
                              BallsState[static_cast<size_t>(gs.objectBall)].InPocket >= 0;
        GameState.multipot = gs.totalInHoleCount > 1;
    }
}

bool BaseGameLogic::CheckBallSkillShotById(int ballId, const std::vector<int>& list, bool anyKindCode) const {
    assert(ballId >= 0 && static_cast<size_t>(ballId) < BallsState.size() && "ball id outside the rule records");
    const BallStateData& b = BallsState[static_cast<size_t>(ballId)];
    // One satisfied code is enough: the list 1, 6 accepts a bank, or a kick that is also a
    // combination. An empty list accepts nothing, and code 0 accepts whatever the ball did.
    for (int code : list) {
        bool ok = false;
        switch (code) {
        case 0:
            ok = true;
            break;
        case 1:
            Engine::Debug::Log(std::string(" test: bankShot = ") + BoolText(b.BankShot));
            ok = b.BankShot;
            break;
        case 2:
            Engine::Debug::Log(std::string(" test: kickShot = ") + BoolText(b.KickShot));
            ok = b.KickShot;
            break;
        case 3:
            ok = b.ComboShot;
            break;
        case 4:
            ok = b.CaromShot;
            break;
        case 5:
            Engine::Debug::Log(std::string(" test: kissShot = ") + BoolText(b.KissShot));
            ok = b.KissShot;
            break;
        case 6:
            ok = b.KickShot && b.ComboShot;
            break;
        case 7:
            ok = b.BankShot && b.ComboShot;
            break;
        case 8:
            ok = b.KickShot && b.CaromShot;
            break;
        case 9:
            ok = b.BankShot && b.CaromShot;
            break;
        case 10:
            ok = b.BankShot && b.KickShot;
            break;
        case 11:
            ok = b.ComboShot && b.KickShot && b.BankShot;
            break;
        case 12:
            ok = b.CaromShot && b.KickShot && b.BankShot;
            break;
        default:
            if (code == -1 && anyKindCode) {
                ok = b.BankShot || b.KickShot || b.ComboShot || b.CaromShot || b.KissShot;
            } else {
                // An unknown code is logged and counts as not satisfied, but the rest of the list
                // is still tried.
                Engine::Debug::Log(" test: TYPE ERROE!");
            }
            break;
        }
        if (ok) {
            return true;
        }
    }
    return false;
}

} // namespace Voru::Core::Rule
