/*
 * Replays short scripted lists of contacts into a rule object and compares the state it ends in
 * with fixed expectations. A small rule set derived from the base supplies the first-contact and
 * pocketing decisions for the verdict table and several single tests, while fouls, turns and
 * time-outs are checked on the base alone. The scripted shots share one order: Prepare sets up
 * pockets, corners, ball types and the turn, Table::Feed plays the contacts, and only then is the
 * shot judged. AlwaysMyTurn and CommonBallCount are static and so outlive a test, which is why the
 * tests that change them set them again before ending.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "physics/BallListener.h"
#include "platform/engine/Debug.h"
#include "rules/BaseGameLogic.h"
#include "tests/rules/ScriptedShot.h"

using namespace Voru::Core::Rule;
using RuleTest::Contact;
using RuleTest::Table;
using Voru::Core::Physics::BallListener;
using Voru::Core::Physics::BallType;

namespace {

// A minimal rule set over the base: the first cue-ball contact must be `target`, any
// object ball pocketed lets the shooter continue. It exercises the base the way the
// mode rule sets do.
class TargetBallRules : public BaseGameLogic {
public:
    int target = 3;

    // Copies the whole derived object, so target and the overrides survive. A copy made as the
    // base type would slice them off, and CopyMidShotJudgesTheRestAlike casts its clone to check
    // that this does not happen.
    std::unique_ptr<BaseGameLogic> Clone() const override { return std::make_unique<TargetBallRules>(*this); }

    // Judges the first cue-ball contact only. The flag set below makes later contacts of the shot
    // return at once, so with target 3 a cue ball that meets 3 and then 5 stays legal, and one
    // that meets 5 and then 3 stays fouled.
    void OnCueBallHitBall(const BallListener& /*cueBall*/, const BallListener& ball) override {
        if (GameState.cueBallHasHitSomeBall) {
            return;
        }
        GameState.cueBallHasHitSomeBall = true;
        SetObjectBall(ball);
        GameState.cueBallHasHitRightBall = ball.ID == target;
        if (!GameState.cueBallHasHitRightBall) {
            // The penalty flags are set next to the foul code. A first contact on ball 5 thus
            // gives ball in hand, a change of turn and the 1000 that the WrongFirstContact row
            // expects.
            GameState.cueBallInHand = GameState.needToChangeTurn = true;
            AddFoulReason(FOUL_NOT_HIT_RIGHT_BALL);
        }
    }

    void OnBallInPocket(const BallListener& ball, int pocketId, bool& cueBallInPocket) override {
        // The base does the pocket bookkeeping first. Since the flag below is set after it, a base
        // that has just cleared hasRightBallInPocket for a locked pocket is overruled here, which
        // is why the LockedPockets rows run on the base alone.
        BaseGameLogic::OnBallInPocket(ball, pocketId, cueBallInPocket);
        if (ball.Type != BallType::Cue) {
            GameState.hasRightBallInPocket = true;
        }
    }

    // Closes the shot in a fixed order: the base first, then the shot kinds, then the break.
    // CheckShotType is told the shot is foul-free only if the foul sum is still 0 after the base
    // call. The result is always false, so these rules never report the end of a game.
    bool OnAllBallStop() override {
        BaseGameLogic::OnAllBallStop();
        GameState.tableIsOpened = false;
        CheckShotType(GameState.foulReason == 0);
        CheckIsBreak();
        return false;
    }
};

// Brings a rule object to the start of a shot by player 0. Record 0 becomes the cue ball and every
// other record, 8 included, a common ball. The break flags are written after ResetState so that
// the values asked for here stand whatever the reset does. RoundId 7 is an arbitrary mark that
// PocketBookkeeping finds again in HoleRound.
void Prepare(BaseGameLogic& rules, bool onBreak) {
    rules.InitPockets(RuleTest::SixPockets());
    rules.InitCorners(RuleTest::TwelveCorners());
    for (size_t i = 0; i < rules.BallsState.size(); ++i) {
        rules.BallsState[i].Type = i == 0 ? BallType::Cue : BallType::Common;
    }
    rules.SetTurn(0);
    rules.ResetState();
    rules.GameState.tableIsOpened = onBreak;
    rules.GameState.isBreak = onBreak;
    rules.RoundId = 7;
}

// One scripted shot with its expected verdict. The contacts are played in list order, each as
// kind, moving ball, and the ball, cushion or pocket it meets. foulReason is a sum of codes: 1100
// is 1000 for no legal first contact plus 100 for no cushion.
struct VerdictCase {
    const char* name;
    bool onBreak;
    std::vector<Contact> contacts;
    int foulReason;
    bool cueBallInHand;
    bool needToChangeTurn;
    bool cleanShot;
};

using C = Contact;

// Neighbouring rows differ in one point. A cushion touch alone takes NoContact from 1100 down to
// 1000, and a scratch after a wrong contact gives 1000 + 1 = 1001. WeakBreak has four cushion
// contacts but only three different balls (0, 3, 4), since ball 3 counts once. The next row has
// four balls (0, 3, 4, 5), reached through cushion, corner and jaw, so it is no foul, yet the turn
// passes because nothing went down.
const std::vector<VerdictCase> kVerdicts = {
    {"CleanShot", false, {{C::Ball, 0, 3}, {C::Pocket, 3, 2}}, 0, false, false, true},
    {"PotAfterCushion", false, {{C::Ball, 0, 3}, {C::Cushion, 3, 1}, {C::Pocket, 3, 2}}, 0, false, false, false},
    {"NoContact", false, {}, 1100, true, true, false},
    {"NoContactButCushion", false, {{C::Cushion, 0, 1}}, 1000, true, true, false},
    {"CueBallPocketed", false, {{C::Ball, 0, 3}, {C::Cushion, 3, 2}, {C::Pocket, 0, 5}}, 1, true, true, false},
    {"CueBallPocketedWithTarget", false, {{C::Ball, 0, 3}, {C::Pocket, 3, 2}, {C::Pocket, 0, 5}}, 1, true, true, false},
    {"WrongFirstContact", false, {{C::Ball, 0, 5}, {C::Cushion, 5, 0}}, 1000, true, true, false},
    {"WrongFirstThenScratch", false, {{C::Ball, 0, 5}, {C::Pocket, 0, 1}}, 1001, true, true, false},
    {"NoCushionAfterContact", false, {{C::Ball, 0, 3}}, 100, true, true, false},
    {"NoCushionAfterKiss", false, {{C::Ball, 0, 3}, {C::Ball, 3, 4}}, 100, true, true, false},
    {"WeakBreak",
     true,
     {{C::Ball, 0, 3}, {C::Cushion, 0, 1}, {C::Cushion, 3, 2}, {C::Cushion, 4, 3}, {C::Cushion, 3, 4}},
     10,
     true,
     true,
     false},
    {"BreakFourCushionBallsNothingDown",
     true,
     {{C::Ball, 0, 3}, {C::Cushion, 0, 1}, {C::Corner, 3, 2}, {C::Jaw, 4, 3}, {C::Cushion, 5, 4}},
     0,
     false,
     true,
     false},
    {"BreakPotsTarget", true, {{C::Ball, 0, 3}, {C::Pocket, 3, 0}}, 0, false, false, true},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VerdictCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const VerdictCase& c, std::ostream* os) {
    *os << c.name;
}

class BaseVerdicts : public testing::TestWithParam<VerdictCase> {};

} // namespace

// Rules and table are new for every row, so no event or foul carries over from one case to the
// next.
TEST_P(BaseVerdicts, FoulsBallInHandAndTurn) {
    const VerdictCase& c = GetParam();
    TargetBallRules rules;
    Prepare(rules, c.onBreak);
    Table table;
    table.Feed(rules, c.contacts);
    rules.OnAllBallStop();
    const EightBallGameState& gs = rules.GameState;
    EXPECT_EQ(gs.foulReason, c.foulReason);
    EXPECT_EQ(gs.cueBallInHand, c.cueBallInHand);
    EXPECT_EQ(gs.needToChangeTurn, c.needToChangeTurn);
    EXPECT_EQ(gs.cleanShot, c.cleanShot);
    EXPECT_FALSE(gs.tableIsOpened);

    // The driver changes the turn when told to.
    if (gs.needToChangeTurn) {
        rules.ChangeTurn();
    }
    // Prepare gave the turn to player 0, so one change must leave it with player 1, and no change
    // must leave it at 0.
    EXPECT_EQ(rules.TurnId, c.needToChangeTurn ? 1 : 0);
    EXPECT_EQ(rules.PlayerData.Players[1].MyTurn, c.needToChangeTurn);
}

INSTANTIATE_TEST_SUITE_P(Shots, BaseVerdicts, testing::ValuesIn(kVerdicts), RuleTest::CaseName());

TEST(BaseGameLogic, PocketBookkeeping) {
    TargetBallRules rules;
    Prepare(rules, false);
    // Pretends that two balls are already down. Ball 6 then takes place 3, the cue ball is given 4
    // and returns it, and ball 3 takes 4.
    rules.GameState.CurrentHoleIndex = 2;
    Table table;
    table.Feed(rules, {{C::Ball, 0, 3}, {C::Ball, 3, 6}, {C::Pocket, 6, 4}, {C::Pocket, 0, 1}, {C::Pocket, 3, 2}});
    const BallStateData& six = rules.BallsState[6];
    EXPECT_EQ(six.InPocket, 4);
    EXPECT_EQ(six.HoleRound, 7);
    EXPECT_EQ(six.HoleIndex, 3);
    EXPECT_EQ(six.HolePlayer, 0);
    EXPECT_EQ(rules.BallsState[3].HoleIndex, 4); // the cue ball took no place in the order
    EXPECT_EQ(rules.BallsState[0].HoleIndex, 4); // it was given the next number, then gave it back
    EXPECT_EQ(rules.GameState.CurrentHoleIndex, 4);
    // Unlike the order index, this count includes the cue ball: 6, 0 and 3 make three.
    EXPECT_EQ(rules.GameState.totalInHoleCount, 3);
    EXPECT_EQ(rules.GameState.firstInPocketId, 6);
    EXPECT_TRUE(rules.GameState.otherBallInHole);
    EXPECT_TRUE(rules.GameState.cueBallInPocket);
    EXPECT_TRUE(rules.PlayerData.Players[0].IsCueBall);
    EXPECT_FALSE(rules.PlayerData.Players[1].IsCueBall);

    // Next shot: the cue ball's record is reopened, object balls stay pocketed.
    rules.ResetState();
    // -1 marks a ball that is not pocketed, because 0 is a real pocket id.
    EXPECT_EQ(rules.BallsState[0].InPocket, -1);
    EXPECT_EQ(rules.BallsState[0].HolePlayer, -2);
    EXPECT_EQ(rules.BallsState[6].InPocket, 4);
    // Contacts belong to one shot, so the list is emptied even for a ball that stays down.
    EXPECT_TRUE(rules.BallsState[6].EventList.empty());
    EXPECT_FALSE(rules.PlayerData.Players[0].IsCueBall);
    // The order index survives the reset, so that numbering goes on over the whole rack.
    EXPECT_EQ(rules.GameState.CurrentHoleIndex, 4);
}

// The calls to Feed here continue one shot, as no ResetState comes between them. Ball 3 therefore
// collects five events: cue ball, ball 4, cue ball, cushion 2, cushion 4. The cue ball collects
// three: 3, 5, 3.
TEST(BaseGameLogic, ContactListsAndOtherBallVerdict) {
    TargetBallRules rules;
    Prepare(rules, true);
    Table table;
    table.Feed(rules, {{C::Ball, 0, 3}});
    EXPECT_FALSE(rules.GameState.anyOtherBallHitBall);
    table.Feed(rules, {{C::Ball, 3, 4}});
    EXPECT_TRUE(rules.GameState.anyOtherBallHitBall);
    table.Feed(rules, {{C::Ball, 5, 0}});             // a moving object ball strikes the cue ball
    EXPECT_TRUE(rules.GameState.anyOtherBallHitBall); // objectBall (3) is not ball2
    // The flag is not sticky: a new contact between the cue ball and the object ball turns it back
    // to false.
    table.Feed(rules, {{C::Ball, 0, 3}});
    EXPECT_FALSE(rules.GameState.anyOtherBallHitBall);
    table.Feed(rules, {{C::Cushion, 3, 2}, {C::Cushion, 3, 4}});

    const auto& ev = rules.BallsState[3].EventList;
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0], BallStateEvent(BallEventType::BallHitBall, 0));
    EXPECT_EQ(ev[1], BallStateEvent(BallEventType::BallHitBall, 4));
    EXPECT_EQ(ev[3], BallStateEvent(BallEventType::BallHitCushion, 2));
    EXPECT_EQ(rules.BallsState[0].EventList.size(), 3u);
    EXPECT_EQ(rules.GameState.objectBall, 3);
    EXPECT_TRUE(rules.BallsState[3].IsObjectBall);
    EXPECT_EQ(rules.GameState.ballsHitBoardCount, 1); // one ball, two cushions
    // After cushions 2 and 4 the mask is 16, which is bit 4 alone; the earlier cushion leaves no
    // bit.
    EXPECT_EQ(rules.GameState.ballsHitBoardMask, 1 << 4);
}

// Jaw corners and jaw edges become the cushion they border on the table of RuleTest::SixPockets:
// P1 of pocket p (id 12 + 2p) and jaw edge 2p next to cushion p − 1, P3 (id 12 + 2p − 1,
// 23 for pocket 0) and jaw edge 2p + 1 next to cushion p.
TEST(BaseGameLogic, CornerAndJawIdsMapToCushions) {
    struct Row {
        Contact::Kind kind;
        int id;
        int cushion;
    };
    // Corners 0 to 11 sit two to a cushion, so 11 gives 5. Corner 14 is P1 of pocket 1 and gives
    // cushion 0, while corner 13 is its P3 and gives 1. For pocket 0, cushion p − 1 wraps round to
    // 5, as corner 12 and jaw edge 0 show.
    const std::vector<Row> rows = {
        {C::Corner, 0, 0},  {C::Corner, 1, 0},  {C::Corner, 2, 1},  {C::Corner, 11, 5}, {C::Corner, 12, 5},
        {C::Corner, 13, 1}, {C::Corner, 14, 0}, {C::Corner, 15, 2}, {C::Corner, 22, 4}, {C::Corner, 23, 0},
        {C::Jaw, 0, 5},     {C::Jaw, 1, 0},     {C::Jaw, 2, 0},     {C::Jaw, 3, 1},     {C::Jaw, 10, 4},
        {C::Jaw, 11, 5},    {C::Cushion, 4, 4},
    };
    for (const Row& r : rows) {
        TargetBallRules rules;
        Prepare(rules, false);
        Table table;
        table.Feed(rules, {{r.kind, 2, r.id}});
        const auto& ev = rules.BallsState[2].EventList;
        ASSERT_EQ(ev.size(), 1u);
        // Corner and jaw contacts are stored as plain cushion events, so nothing in the event
        // tells them from a real cushion hit.
        EXPECT_EQ(ev[0], BallStateEvent(BallEventType::BallHitCushion, r.cushion))
            << "kind " << r.kind << " id " << r.id;
        EXPECT_TRUE(rules.GameState.anyHitCushion);
    }
}

// Each code owns one decimal digit of the sum, and a repeated code adds nothing: 100, 1, 100, 10
// gives 111. All ten codes together make 1111111111, which still fits a 32-bit int.
TEST(BaseGameLogic, FoulCodesAddOnceAndReachTenToTheNinth) {
    struct Row {
        std::vector<int> codes;
        int sum;
    };
    const std::vector<Row> rows = {
        {{1000, 1000}, 1000},
        {{1, 1000000000}, 1000000001},
        {{1000000000, 1000000000, 1}, 1000000001},
        {{1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000}, 1111111111},
        {{1000000000, 100000000, 10000000, 1000000, 100000, 10000, 1000, 100, 10, 1, 1000000000, 1}, 1111111111},
        {{100, 1, 100, 10}, 111},
    };
    for (const Row& r : rows) {
        BaseGameLogic rules;
        for (int code : r.codes) {
            rules.AddFoulReason(code);
        }
        EXPECT_EQ(rules.GameState.foulReason, r.sum);
    }
}

// A time-out gives ball in hand and ends the open table, but the flag for the change of turn stays
// false. Code that relies on needToChangeTurn alone will not pass the turn here.
TEST(BaseGameLogic, OutOfTimePassesNoTurnByItself) {
    BaseGameLogic rules;
    rules.OnOutOfTime();
    EXPECT_EQ(rules.GameState.foulReason, BaseGameLogic::FOUL_OUT_OF_TIME);
    EXPECT_TRUE(rules.GameState.cueBallInHand);
    EXPECT_FALSE(rules.GameState.tableIsOpened);
    EXPECT_FALSE(rules.GameState.needToChangeTurn);
}

TEST(BaseGameLogic, TurnChanges) {
    BaseGameLogic rules;
    rules.SetTurn(1);
    rules.ChangeTurn();
    EXPECT_EQ(rules.TurnId, 0);
    rules.ChangeTurn();
    EXPECT_EQ(rules.TurnId, 1);
    EXPECT_TRUE(rules.PlayerData.Players[1].MyTurn);
    EXPECT_EQ(rules.TurnCount, 2);

    // Two ordinary changes from player 1 would end on player 1 again. Ending on player 0 shows
    // that the switch holds the turn there, while TurnCount still rises from 2 to 4.
    BaseGameLogic::AlwaysMyTurn = true;
    rules.ChangeTurn();
    rules.ChangeTurn();
    BaseGameLogic::AlwaysMyTurn = false;
    EXPECT_EQ(rules.TurnId, 0);
    EXPECT_TRUE(rules.PlayerData.Players[0].MyTurn);
    EXPECT_EQ(rules.TurnCount, 4);
}

TEST(BaseGameLogic, LockedPockets) {
    TargetBallRules rules;
    Prepare(rules, false);
    // Empty elements are skipped and blanks round a number are ignored.
    rules.SetFourPocket({"1", "", " 4 "});
    EXPECT_EQ(rules.LockPocketIndex, (std::vector<int>{1, 4}));

    // Bad text changes nothing and names the element.
    rules.ballInLockPocket = {9};
    try {
        // The valid "2" stands before the bad element, so the check below also proves that nothing
        // is stored until the whole list has been read. The 9 planted in ballInLockPocket shows
        // that the other list is left alone as well.
        rules.SetFourPocket({"2", "side"});
        FAIL() << "expected invalid_argument";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"side\""), std::string::npos);
    }
    EXPECT_EQ(rules.LockPocketIndex, (std::vector<int>{1, 4}));
    EXPECT_EQ(rules.ballInLockPocket, (std::vector<int>{9}));
    rules.SetFourPocket({"4"});
    EXPECT_TRUE(rules.ballInLockPocket.empty());

    struct Row {
        int turn;
        bool onBlack;
        int ball;
        int foul;
        bool punished;
    };
    const std::vector<Row> rows = {
        {0, false, 10, 100000000, true}, // own group (stripes) by player 0
        {1, false, 10, 0, true},         // player 1: punished, but no lock code
        {0, false, 3, 0, false},         // the other group only enters the list
        {0, true, 8, 1000000000, true},  // the black by a player on the black
        {0, false, 8, 0, false},         // the black by a player not on it
    };
    for (const Row& r : rows) {
        BaseGameLogic t; // the base alone: nothing else touches hasRightBallInPocket
        Prepare(t, false);
        t.SetFourPocket({"4"});
        t.SetTurn(r.turn);
        t.GameState.playersHasBallType = true;
        // Starts as true so that a punished ball can be seen to clear it.
        t.GameState.hasRightBallInPocket = true;
        t.PlayerData.Players[static_cast<size_t>(r.turn)].IsBlack = r.onBlack;
        Table table;
        table.Feed(t, {{C::Pocket, r.ball, 4}});
        // The ball enters the list in every row, punished or not.
        EXPECT_EQ(t.ballInLockPocket, std::vector<int>{r.ball});
        EXPECT_EQ(t.GameState.foulReason, r.foul) << "ball " << r.ball << " turn " << r.turn;
        EXPECT_EQ(t.GameState.cueBallInHand, r.punished);
        EXPECT_EQ(t.GameState.needToChangeTurn, r.punished);
        EXPECT_EQ(t.GameState.hasRightBallInPocket, !r.punished);
    }
}

// Shot kinds of the balls pocketed this shot (SkillShotVersion 0, foul-free).
TEST(BaseGameLogic, ShotTypes) {
    struct Row {
        const char* name;
        std::vector<Contact> contacts;
        int ball;
        bool bank, kick, combo, carom, kiss;
    };
    // Pocket 2 borders cushions 1 and 2.
    const std::vector<Row> rows = {
        {"Straight", {{C::Ball, 0, 3}, {C::Pocket, 3, 2}}, 3, false, false, false, false, false},
        {"Bank", {{C::Ball, 0, 3}, {C::Cushion, 3, 4}, {C::Pocket, 3, 2}}, 3, true, false, false, false, false},
        {"CushionNextToPocket",
         {{C::Ball, 0, 3}, {C::Cushion, 3, 2}, {C::Pocket, 3, 2}},
         3,
         false,
         false,
         false,
         false,
         false},
        {"Kick", {{C::Cushion, 0, 4}, {C::Ball, 0, 3}, {C::Pocket, 3, 2}}, 3, false, true, false, false, false},
        {"Combo", {{C::Ball, 0, 3}, {C::Ball, 3, 5}, {C::Pocket, 5, 2}}, 5, false, false, true, false, false},
        {"Carom", {{C::Ball, 0, 3}, {C::Ball, 0, 5}, {C::Pocket, 5, 2}}, 5, false, false, false, true, false},
        {"Kiss",
         {{C::Ball, 0, 3}, {C::Cushion, 3, 4}, {C::Ball, 0, 3}, {C::Pocket, 3, 2}},
         3,
         false,
         false,
         false,
         false,
         true},
    };
    for (const Row& r : rows) {
        TargetBallRules rules;
        Prepare(rules, false);
        Table table;
        table.Feed(rules, r.contacts);
        // Called directly instead of through OnAllBallStop, so only the classification is tested
        // and no foul can close the gate.
        rules.CheckShotType(true);
        const BallStateData& b = rules.BallsState[static_cast<size_t>(r.ball)];
        EXPECT_EQ(b.BankShot, r.bank) << r.name;
        EXPECT_EQ(b.KickShot, r.kick) << r.name;
        EXPECT_EQ(b.ComboShot, r.combo) << r.name;
        EXPECT_EQ(b.CaromShot, r.carom) << r.name;
        EXPECT_EQ(b.KissShot, r.kiss) << r.name;
        EXPECT_EQ(b.BankShotIgFoul, r.bank) << r.name;
        EXPECT_EQ(rules.HasBankShot(), r.bank) << r.name;
        EXPECT_EQ(rules.HasKissShot(), r.kiss) << r.name;
    }

    // A fouled shot classifies nothing with the base gate; SkillShotVersion 1 still does,
    // the plain flag then following the foul.
    TargetBallRules fouled;
    Prepare(fouled, false);
    Table table;
    table.Feed(fouled, {{C::Ball, 0, 3}, {C::Cushion, 3, 4}, {C::Pocket, 3, 2}});
    fouled.CheckShotType(false);
    EXPECT_FALSE(fouled.BallsState[3].BankShotIgFoul);
    // The recorded contacts are still there, so the same bank can be classified again under the
    // other version.
    fouled.SkillShotVersion = 1;
    fouled.CheckShotType(false);
    EXPECT_TRUE(fouled.BallsState[3].BankShotIgFoul);
    EXPECT_FALSE(fouled.BallsState[3].BankShot);
}

TEST(BaseGameLogic, RequiredKindCodes) {
    BaseGameLogic rules;
    BallStateData& b = rules.BallsState[5];
    b.BankShot = true;
    b.KickShot = true;
    struct Row {
        std::vector<int> codes;
        bool anyKind;
        bool ok;
    };
    // Ball 5 has made a bank and a kick. One satisfied code is enough, so {99, 2} passes on the 2,
    // while an empty list fails. -1 passes only when anyKind is true.
    const std::vector<Row> rows = {
        {{}, false, false},     {{0}, false, true},     {{1}, false, true},        {{3}, false, false},
        {{3, 10}, false, true}, {{6}, false, false},    {{11}, false, false},      {{-1}, false, false},
        {{-1}, true, true},     {{99, 2}, false, true}, {{4, 5, 7}, false, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(rules.CheckBallSkillShotById(5, r.codes, r.anyKind), r.ok) << testing::PrintToString(r.codes);
    }
    Engine::Debug::Capture log;
    // The search stops at the first code that is met, so 42 is not reached and logs no error. The
    // check for its absence must come before the next call, which does log it.
    rules.CheckBallSkillShotById(5, {1, 42});
    EXPECT_TRUE(log.Contains(" test: bankShot = True"));
    EXPECT_FALSE(log.Contains("TYPE ERROE"));
    rules.CheckBallSkillShotById(5, {42});
    EXPECT_TRUE(log.Contains(" test: TYPE ERROE!"));
}

// The simulators run a copy of the live rule object: copied in the middle of a shot,
// the copy must judge the rest exactly as the original.
TEST(BaseGameLogic, CopyMidShotJudgesTheRestAlike) {
    TargetBallRules live;
    Prepare(live, false);
    live.SetFourPocket({"5"});
    live.GameState.playersHasBallType = true;
    Table table;
    // The cut falls after ball 3 has struck ball 10, so the copy must bring along the event lists
    // and first-contact flags. In the second half ball 10 drops into locked pocket 5 for 100000000
    // and the cue ball adds 1.
    const std::vector<Contact> firstHalf = {{C::Cushion, 0, 4}, {C::Ball, 0, 3}, {C::Ball, 3, 10}};
    const std::vector<Contact> secondHalf = {{C::Corner, 10, 13}, {C::Pocket, 10, 5}, {C::Jaw, 3, 4},
                                             {C::Cushion, 3, 4},  {C::Pocket, 3, 2},  {C::Pocket, 0, 1}};
    table.Feed(live, firstHalf);

    std::unique_ptr<BaseGameLogic> copy = live.Clone();
    ASSERT_NE(dynamic_cast<TargetBallRules*>(copy.get()), nullptr);
    // Equal pointers mean that the copy refers to the same pocket array, which must therefore
    // outlive both rule objects.
    EXPECT_EQ(copy->PocketListeners.data(), live.PocketListeners.data()); // the table is shared

    table.Feed(live, secondHalf);
    table.Feed(*copy, secondHalf);
    bool e1 = live.OnAllBallStop();
    bool e2 = copy->OnAllBallStop();
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(copy->GameState, live.GameState);
    EXPECT_EQ(copy->BallsState, live.BallsState);
    EXPECT_EQ(copy->PlayerData, live.PlayerData);
    EXPECT_EQ(copy->ballInLockPocket, live.ballInLockPocket);
    EXPECT_EQ(live.GameState.foulReason, 100000001); // scratch and own ball in the locked pocket

    // Independent afterwards.
    copy->AddFoulReason(BaseGameLogic::FOUL_OUT_OF_TIME);
    copy->BallsState[3].EventList.clear();
    EXPECT_EQ(live.GameState.foulReason, 100000001);
    EXPECT_FALSE(live.BallsState[3].EventList.empty());
}

TEST(BaseGameLogic, NewRackReopensEveryRecord) {
    BaseGameLogic rules;
    EXPECT_EQ(rules.BallsState.size(), 16u);
    EXPECT_EQ(rules.BallsState[15].Number, 15);
    rules.BallsState[4].InPocket = 2;
    rules.BallsState[4].KissShotIgFoul = true;
    rules.GameState.tableIsOpened = false;
    rules.GameState.CurrentHoleIndex = 5;
    // Unlike ResetState, this reopens pocketed object balls too, clears their shot kinds and
    // starts the pocketing order again at 0.
    rules.ReOpenTable(false);
    EXPECT_EQ(rules.BallsState[4].InPocket, -1);
    EXPECT_FALSE(rules.BallsState[4].KissShotIgFoul);
    EXPECT_TRUE(rules.GameState.tableIsOpened);
    EXPECT_EQ(rules.GameState.CurrentHoleIndex, 0);

    // The count is read while a rule object is built, so only objects built in between see 10. It
    // includes the cue ball: numbers 0 to 9 are handed out and record 10 keeps -1. The value goes
    // back to 16 before the checks, as later tests build full racks.
    BaseGameLogic::CommonBallCount = 10;
    BaseGameLogic fewer;
    BaseGameLogic::CommonBallCount = 16;
    EXPECT_EQ(fewer.BallsState[9].Number, 9);
    EXPECT_EQ(fewer.BallsState[10].Number, -1);
}
