/*
 * Checks the eight-ball rules in two ways. A table of single scripted shots, each with set-up,
 * contacts and expected verdict, goes through RuleTest::Judge, and longer tests play or prepare
 * whole situations with Table::Shoot and Table::NextShot. The set-ups build on one another:
 * AfterBreak, then Groups, then OnBlack, each adding state to the one before. Order matters
 * throughout, since the sequence of contacts and pocketed balls decides the groups, the fouls and
 * who may play the black.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/EightBallGameLogic.h"
#include "tests/rules/ScriptedShot.h"

using namespace Voru::Core::Rule;
using RuleTest::AfterBreak;
using RuleTest::Contact;
using RuleTest::kOpenRack;
using RuleTest::Table;
using RuleTest::Then;

namespace {

using C = Contact;
using EightCase = RuleTest::ScriptedCase<EightBallGameLogic>;

const std::vector<int> kSolids = {1, 2, 3, 4, 5, 6, 7};
const std::vector<int> kStripes = {9, 10, 11, 12, 13, 14, 15};

// Groups decided: player 0 on solids, player 1 on stripes.
void Groups(EightBallGameLogic& r) {
    // Runs first, so that the group state below is laid over the finished break and not the other
    // way round. The flag and the two player groups describe one fact and have to be set together.
    AfterBreak(r);
    r.GameState.playersHasBallType = true;
    r.PlayerData.Players[0].SetIsSolids(true);
    r.PlayerData.Players[1].SetIsStripes(true);
}

// Player 0 has cleared the solids and plays the black.
void OnBlack(EightBallGameLogic& r) {
    Groups(r);
    Table::Pocketed(r, kSolids);
    // Set by hand, because the rules raise it at the end of a shot and no shot has been played
    // here.
    r.PlayerData.Players[0].IsBlack = true;
}

// The five expected values are foul sum, ball in hand, change of turn, game over, and the winner
// or -1 for none. A null set-up leaves the rack at the break. The optional last function looks at
// state that the five values do not show.
const std::vector<EightCase>& Cases() {
    static const std::vector<EightCase> cases = {
        // The break.
        {"LegalBreak",
         nullptr,
         Then(kOpenRack, {{C::Pocket, 3, 0}}),
         {0, false, false, false, -1},
         [](const EightBallGameLogic& r) {
             EXPECT_FALSE(r.GameState.playersHasBallType); // a break never decides the groups
             EXPECT_FALSE(r.GameState.tableIsOpened);
             EXPECT_FALSE(r.GameState.isBreak);
             // isBreak is already cleared when the checks run; this flag still tells that the shot
             // began as a break.
             EXPECT_TRUE(r.GameState.isBreakOnBegin);
         }},
        {"BreakFourCushionsNothingDown", nullptr, kOpenRack, {0, false, true, false, -1}, nullptr},
        {"WeakBreak",
         nullptr,
         {{C::Ball, 0, 1}, {C::Cushion, 0, 1}, {C::Cushion, 1, 2}, {C::Ball, 1, 2}},
         {10, true, true, false, -1},
         [](const EightBallGameLogic& r) { EXPECT_TRUE(r.GameState.isWeakOpen); }},
        {"BreakScratch", nullptr, Then(kOpenRack, {{C::Pocket, 3, 0}, {C::Pocket, 0, 4}}), {1, true, true, false, -1},
         nullptr},
        {"BreakPotsBlack",
         nullptr,
         Then(kOpenRack, {{C::Pocket, 8, 1}}),
         {100000, true, true, false, -1},
         [](const EightBallGameLogic& r) {
             // On the break the black costs 100000 and ball in hand but does not lose the game: it
             // is marked to be put back. With IsBlackFirstInHoleFoul at 1, the next row, it is put
             // back without a foul and the shooter goes on.
             EXPECT_TRUE(r.GameState.ResetBlackBall);
             EXPECT_TRUE(r.GameState.blackBallInPocketFoul);
             EXPECT_EQ(r.GameState.CurrentHoleIndex, 0); // the black takes no place in the order
         }},
        {"BreakPotsBlackNotAFoul",
         [](EightBallGameLogic& r) { r.IsBlackFirstInHoleFoul = 1; },
         Then(kOpenRack, {{C::Pocket, 8, 1}}),
         {0, false, false, false, -1},
         [](const EightBallGameLogic& r) { EXPECT_TRUE(r.GameState.ResetBlackBall); }},
        {"BreakFirstContactOnTheBlack",
         nullptr,
         {{C::Ball, 0, 8}, {C::Ball, 8, 2}, {C::Cushion, 2, 1}, {C::Cushion, 8, 2}, {C::Cushion, 0, 4}, {C::Cushion, 3, 3},
          {C::Pocket, 2, 5}},
         {0, false, false, false, -1},
         nullptr},

        // Open table to groups.
        {"OpenTableStripeFirstGivesStripes",
         AfterBreak,
         {{C::Ball, 0, 10}, {C::Ball, 10, 3}, {C::Pocket, 10, 1}, {C::Pocket, 3, 4}},
         {0, false, false, false, -1},
         [](const EightBallGameLogic& r) {
             // Stripe 10 falls before solid 3, so the shooter gets stripes and the opponent
             // solids. Both players are set by the one shot.
             EXPECT_TRUE(r.GameState.playersHasBallType);
             EXPECT_TRUE(r.PlayerData.Players[0].IsStripes());
             EXPECT_TRUE(r.PlayerData.Players[1].IsSolids());
         }},
        {"OpenTableSolidByPlayerOne",
         [](EightBallGameLogic& r) {
             AfterBreak(r);
             // Here the cue ball meets stripe 12 first, but solid 3 is the first to drop, so
             // player 1 gets solids. The first ball down decides, not the first ball hit.
             r.SetTurn(1);
         },
         {{C::Ball, 0, 12}, {C::Ball, 12, 3}, {C::Pocket, 3, 1}, {C::Pocket, 12, 4}},
         {0, false, false, false, -1},
         [](const EightBallGameLogic& r) {
             EXPECT_TRUE(r.PlayerData.Players[1].IsSolids());
             EXPECT_TRUE(r.PlayerData.Players[0].IsStripes());
         }},
        {"OpenTableFoulDecidesNothing",
         AfterBreak,
         {{C::Ball, 0, 10}, {C::Pocket, 10, 1}, {C::Pocket, 0, 2}},
         {1, true, true, false, -1},
         [](const EightBallGameLogic& r) { EXPECT_FALSE(r.GameState.playersHasBallType); }},
        {"OpenTableBlackFirst", AfterBreak, {{C::Ball, 0, 8}, {C::Cushion, 8, 2}}, {1000, true, true, false, -1},
         nullptr},

        // First contact once the groups are decided.
        {"WrongGroupFirst",
         Groups,
         {{C::Ball, 0, 10}, {C::Cushion, 10, 2}},
         {1000, true, true, false, -1},
         [](const EightBallGameLogic& r) {
             // An illegal first contact is not recorded as the object ball: the id stays at -1 and
             // ball 10 is not marked. Code that reads objectBall must expect -1 after such a foul.
             EXPECT_EQ(r.GameState.objectBall, -1);
             EXPECT_FALSE(r.BallsState[10].IsObjectBall);
         }},
        {"WrongGroupFirstThenOwnBallDown",
         Groups,
         {{C::Ball, 0, 10}, {C::Ball, 10, 3}, {C::Pocket, 3, 1}},
         {1000, true, true, false, -1},
         nullptr},
        {"BlackFirstNotOnBlack", Groups, {{C::Ball, 0, 8}, {C::Cushion, 8, 2}}, {1000, true, true, false, -1}, nullptr},
        {"NoCushionAfterContact", Groups, {{C::Ball, 0, 3}, {C::Ball, 3, 5}}, {100, true, true, false, -1}, nullptr},
        {"OwnBallDown", Groups, {{C::Ball, 0, 3}, {C::Pocket, 3, 1}}, {0, false, false, false, -1}, nullptr},
        {"OnlyTheOtherGroupDown",
         Groups,
         {{C::Ball, 0, 3}, {C::Ball, 3, 12}, {C::Pocket, 12, 1}, {C::Cushion, 3, 4}},
         {0, false, true, false, -1},
         nullptr},
        {"CueBallPocketed",
         Groups,
         {{C::Ball, 0, 3}, {C::Pocket, 3, 1}, {C::Pocket, 0, 2}},
         {1, true, true, false, -1},
         [](const EightBallGameLogic& r) {
             EXPECT_TRUE(r.PlayerData.Players[0].IsCueBall);
             EXPECT_TRUE(r.GameState.cueBallInPocket);
         }},

        // The black.
        {"BlackEarly",
         Groups,
         {{C::Ball, 0, 3}, {C::Ball, 3, 8}, {C::Pocket, 8, 5}},
         {100000, false, true, false, -1},
         [](const EightBallGameLogic& r) {
             // The black potted too early is put back and the turn passes, but without ball in
             // hand, unlike the same foul on the break.
             EXPECT_TRUE(r.GameState.ResetBlackBall);
             EXPECT_TRUE(r.GameState.blackBallInPocketFoul);
         }},
        {"BlackEarlyEndsTheGame",
         [](EightBallGameLogic& r) {
             Groups(r);
             // Zero is the value that ends the game. The contacts are those of BlackEarly, but now
             // player 1 wins at once and no change of turn is asked for.
             r.IsFoulBlackEndGame = 0;
         },
         {{C::Ball, 0, 3}, {C::Ball, 3, 8}, {C::Pocket, 8, 5}},
         {100000, false, false, true, 1},
         nullptr},
        {"BlackWithTheLastGroupBall",
         [](EightBallGameLogic& r) {
             Groups(r);
             // Leaves ball 7 as the last solid. The shot drops 7 and then 8, which is still
             // 100000: the shooter was not on the black when the shot began, and the last group
             // ball only opens it for the next visit.
             Table::Pocketed(r, {1, 2, 3, 4, 5, 6});
         },
         {{C::Ball, 0, 7}, {C::Ball, 7, 8}, {C::Pocket, 7, 1}, {C::Pocket, 8, 2}},
         {100000, false, true, false, -1},
         [](const EightBallGameLogic& r) {
             EXPECT_TRUE(r.GameState.ResetBlackBall);
             EXPECT_TRUE(r.PlayerData.Players[0].IsBlack); // on the black from the next visit
             EXPECT_FALSE(r.PlayerData.Players[1].IsBlack);
         }},
        {"LastGroupBallPutsTheShooterOnTheBlack",
         [](EightBallGameLogic& r) {
             Groups(r);
             // The same position without the black going down: a clean pot of ball 7 keeps the
             // turn and moves the shooter on to the black.
             Table::Pocketed(r, {1, 2, 3, 4, 5, 6});
         },
         {{C::Ball, 0, 7}, {C::Pocket, 7, 1}},
         {0, false, false, false, -1},
         [](const EightBallGameLogic& r) { EXPECT_TRUE(r.PlayerData.Players[0].IsBlack); }},
        {"BlackOnTheLastBall",
         OnBlack,
         {{C::Ball, 0, 8}, {C::Pocket, 8, 3}},
         {0, false, false, true, 0},
         [](const EightBallGameLogic& r) { EXPECT_FALSE(r.GameState.ResetBlackBall); }},
        {"BlackWithScratch",
         OnBlack,
         {{C::Ball, 0, 8}, {C::Pocket, 8, 3}, {C::Pocket, 0, 4}},
         {1, true, true, false, -1},
         [](const EightBallGameLogic& r) { EXPECT_TRUE(r.GameState.ResetBlackBall); }},
        {"BlackWithScratchEndsTheGame",
         [](EightBallGameLogic& r) {
             OnBlack(r);
             // With 0 here a scratch on the black loses the game to player 1. The row before, with
             // the default, puts the black back and only passes the turn. The foul sum is 1 in
             // both.
             r.IsFoulBlackEndGame = 0;
         },
         {{C::Ball, 0, 8}, {C::Pocket, 8, 3}, {C::Pocket, 0, 4}},
         {1, true, false, true, 1},
         nullptr},
        {"BlackAfterWrongFirstContact",
         OnBlack,
         {{C::Ball, 0, 12}, {C::Ball, 12, 8}, {C::Pocket, 8, 3}},
         {1000, true, true, false, -1},
         nullptr},
        {"PlayerOneWins",
         [](EightBallGameLogic& r) {
             Groups(r);
             // Groups gives player 1 the stripes, so those are the balls to clear. The turn has to
             // be moved as well, because the winner is the shooter.
             Table::Pocketed(r, kStripes);
             r.PlayerData.Players[1].IsBlack = true;
             r.SetTurn(1);
         },
         {{C::Ball, 0, 8}, {C::Cushion, 8, 1}, {C::Pocket, 8, 3}},
         {0, false, false, true, 1},
         nullptr},
        {"BlackInTheCalledPocket",
         [](EightBallGameLogic& r) {
             OnBlack(r);
             // Mode 1 asks for a called pocket on the black. Pocket 3 is called and hit, so player
             // 0 wins.
             r.ChoosePocketMode = 1;
             r.PlayerData.Players[0].TargetPocketId = 3;
         },
         {{C::Ball, 0, 8}, {C::Pocket, 8, 3}},
         {0, false, false, true, 0},
         nullptr},
        {"BlackInAnotherPocket",
         [](EightBallGameLogic& r) {
             OnBlack(r);
             r.ChoosePocketMode = 1;
             // Pocket 2 is called but the black drops into 3. That is treated like a black potted
             // too early: 100000, no ball in hand, and the game goes on.
             r.PlayerData.Players[0].TargetPocketId = 2;
         },
         {{C::Ball, 0, 8}, {C::Pocket, 8, 3}},
         {100000, false, true, false, -1},
         nullptr},

        // Pocket calling for the group balls.
        {"CalledPocketMissedByBoth",
         [](EightBallGameLogic& r) {
             Groups(r);
             // Mode 2 asks for the called pocket on group balls too. Pocket 1 is called while
             // balls 3 and 4 go into 2 and 5, so neither counts and the foul is 1000000.
             r.ChoosePocketMode = 2;
             r.PlayerData.Players[0].TargetPocketId = 1;
         },
         {{C::Ball, 0, 3}, {C::Ball, 3, 4}, {C::Pocket, 3, 2}, {C::Pocket, 4, 5}},
         {1000000, true, true, false, -1},
         nullptr},
        {"CalledPocketHitByOne",
         [](EightBallGameLogic& r) {
             Groups(r);
             r.ChoosePocketMode = 2;
             // Only ball 4 reaches the called pocket 1, and one hit is enough to keep the shot
             // legal.
             r.PlayerData.Players[0].TargetPocketId = 1;
         },
         {{C::Ball, 0, 3}, {C::Ball, 3, 4}, {C::Pocket, 3, 2}, {C::Pocket, 4, 1}},
         {0, false, false, false, -1},
         [](const EightBallGameLogic& r) {
             // One entry per pocketed ball, in the order they fell: ball 3 in pocket 2 is false,
             // ball 4 in pocket 1 is true.
             EXPECT_EQ(r.GameState.CurrentInHoleBallIsRightPocket, (std::vector<bool>{false, true}));
         }},

        // Required shot kinds: a bank is asked for.
        {"RequiredBankMissing",
         [](EightBallGameLogic& r) {
             // The requirement takes three calls: turn the check on, apply it to all balls, and
             // list the accepted kinds, here code 1 for a bank. The shot is a kick instead, as the
             // cue ball touches cushion 3 before the contact, so it costs 10000000.
             Groups(r);
             r.SetBlackSkillShotEndGame(true);
             r.SetSkillShotBallType(true, 0);
             r.SetShotType({"1"});
         },
         {{C::Cushion, 0, 3}, {C::Ball, 0, 3}, {C::Pocket, 3, 1}},
         {10000000, true, true, false, -1},
         [](const EightBallGameLogic& r) {
             EXPECT_FALSE(r.BallsState[3].KickShot); // found, then taken back
             // The second flag ignores the foul and so keeps the kick that the plain flag has
             // lost.
             EXPECT_TRUE(r.BallsState[3].KickShotIgFoul);
             EXPECT_TRUE(r.NeedReset);
         }},
        {"RequiredBankMade",
         [](EightBallGameLogic& r) {
             // Same demand as above, now met. Ball 3 touches cushion 3 on its way to pocket 1;
             // that cushion does not border the pocket, so the shot counts as a bank.
             Groups(r);
             r.SetBlackSkillShotEndGame(true);
             r.SetSkillShotBallType(true, 0);
             r.SetShotType({"1"});
         },
         {{C::Ball, 0, 3}, {C::Cushion, 3, 3}, {C::Pocket, 3, 1}},
         {0, false, false, false, -1},
         [](const EightBallGameLogic& r) { EXPECT_TRUE(r.BallsState[3].BankShot); }},
        {"RequiredKindOnTheBlackPutsItBack",
         [](EightBallGameLogic& r) {
             OnBlack(r);
             r.SetBlackSkillShotEndGame(true);
             // Limits the demand to ball 8. A straight pot of the black misses it, so player 0
             // does not win although he was on the black; it goes back on the table.
             r.SetSkillShotBallType(false, 8);
             r.SetShotType({"1"});
         },
         {{C::Ball, 0, 8}, {C::Pocket, 8, 3}},
         {10000000, true, true, false, -1},
         [](const EightBallGameLogic& r) {
             EXPECT_TRUE(r.GameState.ResetBlackBall);
             EXPECT_TRUE(r.GameState.blackBallInPocketFoul);
         }},
        {"RequiredKindNotAskedInTheShotThatDecidesTheGroups",
         [](EightBallGameLogic& r) {
             // The groups are still open as this shot starts. Ball 3 decides them, and the
             // straight pot is no foul although a bank is asked of all balls.
             AfterBreak(r);
             r.SetBlackSkillShotEndGame(true);
             r.SetSkillShotBallType(true, 0);
             r.SetShotType({"1"});
         },
         {{C::Ball, 0, 3}, {C::Pocket, 3, 1}},
         {0, false, false, false, -1},
         nullptr},
    };
    return cases;
}

class EightBallVerdicts : public testing::TestWithParam<EightCase> {};

} // namespace

TEST_P(EightBallVerdicts, FoulsTurnAndWinner) {
    RuleTest::Judge(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shots, EightBallVerdicts, testing::ValuesIn(Cases()), RuleTest::CaseName());

// A rack played shot by shot through the driver: the break, the groups, a black put
// back after a foul, and the win.
TEST(EightBallGameLogic, RackToTheWinner) {
    EightBallGameLogic rules;
    Table table;
    table.Prepare(rules);

    // Shoot returns whether the game is over. NextShot then starts the next visit and carries out
    // what the verdict asked for, so the state must be checked between the two calls wherever the
    // reset would clear it.
    EXPECT_FALSE(table.Shoot(rules, Then(kOpenRack, {{C::Pocket, 9, 2}})));
    EXPECT_FALSE(rules.GameState.needToChangeTurn);
    table.NextShot(rules, 8);

    // Player 0 pockets the 4 and the 10: the first ball down, a solid, gives him the solids.
    EXPECT_FALSE(table.Shoot(rules, {{C::Ball, 0, 4}, {C::Ball, 4, 10}, {C::Pocket, 4, 0}, {C::Pocket, 10, 3}}));
    EXPECT_TRUE(rules.PlayerData.Players[0].IsSolids());
    EXPECT_EQ(rules.GameState.foulReason, 0);
    table.NextShot(rules, 8);

    // The remaining solids go down in one shot; he now plays the black.
    EXPECT_FALSE(table.Shoot(rules, {{C::Ball, 0, 1},
                                     {C::Ball, 1, 2},
                                     {C::Pocket, 1, 0},
                                     {C::Pocket, 2, 1},
                                     {C::Pocket, 3, 2},
                                     {C::Pocket, 5, 3},
                                     {C::Pocket, 6, 4},
                                     {C::Pocket, 7, 5}}));
    // Ball 4 fell in the shot before and these are the other six solids, so the group is complete
    // and the flag goes up with the turn kept.
    EXPECT_TRUE(rules.PlayerData.Players[0].IsBlack);
    EXPECT_FALSE(rules.GameState.needToChangeTurn);
    table.NextShot(rules, 8);

    // The black with a scratch: put back, turn to player 1.
    EXPECT_FALSE(table.Shoot(rules, {{C::Ball, 0, 8}, {C::Pocket, 8, 2}, {C::Pocket, 0, 0}}));
    EXPECT_TRUE(rules.GameState.ResetBlackBall);
    table.NextShot(rules, 8);
    // After NextShot the pending decisions are done: player 1 has the turn and the black's record
    // is open again.
    EXPECT_EQ(rules.TurnId, 1);
    EXPECT_EQ(rules.BallsState[8].InPocket, -1);

    // Player 1 misses everything: no ball, no cushion.
    EXPECT_FALSE(table.Shoot(rules, {}));
    // 1000 for no legal contact plus 100 for no cushion.
    EXPECT_EQ(rules.GameState.foulReason, 1100);
    table.NextShot(rules, 8);
    EXPECT_EQ(rules.TurnId, 0);

    // Player 0 has kept his place on the black through his own scratch and the opponent's visit,
    // so this pot wins without any further set-up.
    EXPECT_TRUE(table.Shoot(rules, {{C::Ball, 0, 8}, {C::Cushion, 8, 1}, {C::Pocket, 8, 1}}));
    EXPECT_TRUE(rules.PlayerData.Players[0].IsWinner);
    EXPECT_FALSE(rules.PlayerData.Players[1].IsWinner);
}

TEST(EightBallGameLogic, ResetStateReopensTheBlackOnly) {
    EightBallGameLogic rules;
    Table table;
    table.Prepare(rules);
    // Pocketed records pocket 2 for each ball. After the reset only ball 3 still has it; the black
    // is back to the unpocketed values, so a later shot can pocket it again.
    Table::Pocketed(rules, {3, 8});
    rules.ResetState();
    EXPECT_EQ(rules.BallsState[8].InPocket, -1);
    EXPECT_EQ(rules.BallsState[8].HolePlayer, -2);
    EXPECT_EQ(rules.BallsState[3].InPocket, 2);
}

// On a ball's group membership when it went into a locked pocket: a group ball there
// lets only the other player onto the black.
TEST(EightBallGameLogic, LockedPocketDecidesWhoPlaysTheBlack) {
    struct Row {
        std::vector<int> inLockPocket;
        bool p0Black;
        bool p1Black;
    };
    // The shot pockets 7, the last solid, so player 0 has cleared his group in every row. The
    // first group ball in the list decides and the black is passed over: {8, 12} goes by 12, {3,
    // 12} by 3.
    const std::vector<Row> rows = {
        {{}, true, false},       {{8}, true, false},
        {{8, 12}, true, false}, // a stripe (player 1's) comes first: player 0 when he has cleared
        {{3}, false, false},    // his own solid in a locked pocket: only player 1 could, and he has not cleared
        {{3, 12}, false, false},
    };
    for (const Row& row : rows) {
        EightBallGameLogic rules;
        Table table;
        table.Prepare(rules);
        Groups(rules);
        Table::Pocketed(rules, {1, 2, 3, 4, 5, 6});
        // Written directly so that only the list varies between the rows. No pocket is locked
        // here, and ball 7 does not enter the list.
        rules.ballInLockPocket = row.inLockPocket;
        table.Shoot(rules, {{C::Ball, 0, 7}, {C::Pocket, 7, 1}});
        EXPECT_EQ(rules.PlayerData.Players[0].IsBlack, row.p0Black) << testing::PrintToString(row.inLockPocket);
        EXPECT_EQ(rules.PlayerData.Players[1].IsBlack, row.p1Black) << testing::PrintToString(row.inLockPocket);
    }
}

// Open table with every object ball down: who is on the black follows who shoots next.
TEST(EightBallGameLogic, OpenTableClearedPutsTheNextShooterOnTheBlack) {
    EightBallGameLogic rules;
    Table table;
    table.Prepare(rules);
    AfterBreak(rules);
    // All object balls but 15 are down while the groups are still open. The scratch below leaves
    // 15 on the table, so nobody is on the black yet.
    Table::Pocketed(rules, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14});
    table.Shoot(rules, {{C::Ball, 0, 15}, {C::Cushion, 15, 2}, {C::Pocket, 0, 1}}); // 15 stays, scratch
    EXPECT_FALSE(rules.PlayerData.Players[0].IsBlack);
    EXPECT_FALSE(rules.PlayerData.Players[1].IsBlack);

    Table::Pocketed(rules, {15});
    rules.GameState.needToChangeTurn = true; // the turn passes to player 1
    // TurnId still names player 0 at this point. The pending change is read from needToChangeTurn,
    // so that flag must be final before this call; with it the black goes to player 1.
    rules.SetIsBlack(false);
    EXPECT_FALSE(rules.PlayerData.Players[0].IsBlack);
    EXPECT_TRUE(rules.PlayerData.Players[1].IsBlack);
}

// A moving object ball that strikes the resting cue ball reaches the rules as
// (object ball, cue ball); the ball judged is the object ball, not the cue ball.
TEST(EightBallGameLogic, FirstContactJudgesTheStruckBallInEitherOrder) {
    EightBallGameLogic rules;
    Table table;
    table.Prepare(rules);
    Groups(rules);
    // Ball 3 is the moving ball and 0 the struck one. Judging the second ball as usual would pick
    // the cue ball and give a wrong-contact foul; the expected result is no foul and object ball
    // 3.
    table.Shoot(rules, {{C::Ball, 3, 0}, {C::Pocket, 3, 1}});
    EXPECT_EQ(rules.GameState.foulReason, 0);
    EXPECT_EQ(rules.GameState.objectBall, 3);
}

// Score mode: points earned while the table is open are held and credited to the owner
// of each ball's group when the groups are decided.
TEST(EightBallGameLogic, ScoreModeCreditsHeldPointsToTheGroupOwner) {
    EightBallGameLogic rules;
    Table table;
    table.Prepare(rules);
    // Switched on before the break, since balls pocketed there must already be held for later.
    rules.NeedAddScore = true;
    for (auto& p : rules.PlayerData.Players) {
        p.PlayerScoreData.basicScore = 10;
        p.PlayerScoreData.cornerPocket = 5.9f; // truncated when added
        p.PlayerScoreData.sidePocket = 100.0f; // no layout: every pocket counts as a corner
    }

    table.Shoot(rules, Then(kOpenRack, {{C::Pocket, 3, 0}, {C::Pocket, 12, 1}}));
    // Two balls went down on the break, so two entries wait, and no score moves until the groups
    // are known.
    ASSERT_EQ(rules.storedScoreDatas.size(), 2u);
    EXPECT_EQ(rules.storedScoreDatas[1], (StoredScoreData{0, 12, ShotType::None, 1}));
    EXPECT_EQ(rules.PlayerData.Players[0].PlayerScore, 0);
    table.NextShot(rules, 8);

    table.Shoot(rules, {{C::Ball, 0, 5}, {C::Pocket, 5, 2}});
    EXPECT_TRUE(rules.PlayerData.Players[0].IsSolids());
    // Ball 3: 10 + 5 (his shot); ball 12 to player 1: 10 without the pocket; ball 5: 10 + 5.
    EXPECT_EQ(rules.PlayerData.Players[0].PlayerScore, 30);
    EXPECT_EQ(rules.PlayerData.Players[1].PlayerScore, 10);
    table.NextShot(rules, 8);

    // A bank earns its kind value too; the other group's ball goes to its owner.
    rules.PlayerData.Players[0].PlayerScoreData.bankShot = 7.5f;
    // Ball 6 touches cushion 3 before pocket 1 and so counts as a bank. Ball 13 is a stripe and
    // pays player 1, who did not shoot.
    table.Shoot(rules, {{C::Ball, 0, 6}, {C::Ball, 6, 13}, {C::Cushion, 6, 3}, {C::Pocket, 6, 1}, {C::Pocket, 13, 4}});
    EXPECT_TRUE(rules.BallsState[6].BankShot);
    // Each value is cut to a whole number before it is added: 7.5 gives 7 and 5.9 gives 5, so the
    // ball is worth 22. Adding first and cutting once would give 23.
    EXPECT_EQ(rules.PlayerData.Players[0].PlayerScore, 30 + 7 + 10 + 5);
    EXPECT_EQ(rules.PlayerData.Players[1].PlayerScore, 10 + 10); // no pocket value: not his shot
}

TEST(EightBallGameLogic, ScoreModeWinner) {
    struct Row {
        int score0;
        int score1;
        int shooter;
        int winner;
    };
    // Potting the black ends the game but does not pick the winner. At 60 to 50 player 1 makes the
    // last pot and player 0 still wins; the shooter matters only when the scores are equal.
    const std::vector<Row> rows = {
        {50, 50, 0, 0}, // equal: the player with the turn
        {50, 50, 1, 1},
        {60, 50, 1, 0}, // the higher score wins, whoever pots the black
        {40, 50, 0, 1},
    };
    for (const Row& row : rows) {
        EightBallGameLogic rules;
        Table table;
        table.Prepare(rules);
        rules.NeedAddScore = true;
        Groups(rules);
        // The shooter must have cleared his own group and be on the black, otherwise the pot would
        // be a foul and the game would not end.
        Table::Pocketed(rules, row.shooter == 0 ? kSolids : kStripes);
        rules.PlayerData.Players[static_cast<size_t>(row.shooter)].IsBlack = true;
        rules.SetTurn(row.shooter);
        rules.PlayerData.Players[0].PlayerScore = row.score0;
        rules.PlayerData.Players[1].PlayerScore = row.score1;
        ASSERT_TRUE(table.Shoot(rules, {{C::Ball, 0, 8}, {C::Pocket, 8, 3}}));
        EXPECT_TRUE(rules.PlayerData.Players[static_cast<size_t>(row.winner)].IsWinner)
            << row.score0 << ":" << row.score1 << " shooter " << row.shooter;
    }
}

TEST(EightBallGameLogic, SwitchSetters) {
    EightBallGameLogic rules;
    rules.SetSkillShotBallType(false, 0); // changes nothing
    EXPECT_EQ(rules.IsAllBallNeedSkillShot, 0);
    EXPECT_EQ(rules.NeedSkillShotBallId, -1);
    // The two targets exclude each other. Asking for all balls ignores the 5 and leaves the id at
    // -1; naming ball 5 afterwards turns the demand for all balls off.
    rules.SetSkillShotBallType(true, 5);
    EXPECT_EQ(rules.IsAllBallNeedSkillShot, 1);
    EXPECT_EQ(rules.NeedSkillShotBallId, -1);
    rules.SetSkillShotBallType(false, 5);
    EXPECT_EQ(rules.IsAllBallNeedSkillShot, 0);
    EXPECT_EQ(rules.NeedSkillShotBallId, 5);

    rules.SetShotType({"1", "", "3"});
    // Kinds listed by earlier calls stay accepted, so {1, 3} followed by {5} gives three codes.
    // Blank elements are skipped.
    rules.SetShotType({"5"}); // appends
    EXPECT_EQ(rules.typeList, (std::vector<int>{1, 3, 5}));
    // The good "2" comes before the bad word, so the unchanged list shows that everything is read
    // before anything is appended.
    EXPECT_THROW(rules.SetShotType({"2", "bank"}), std::invalid_argument);
    EXPECT_EQ(rules.typeList, (std::vector<int>{1, 3, 5})); // a bad table appends nothing
}

// The simulators judge on a copy: it keeps the mode, the switches and the rack, and what
// it judges never reaches the original.
TEST(EightBallGameLogic, CloneJudgesLikeTheOriginal) {
    EightBallGameLogic live;
    Table table;
    table.Prepare(live);
    OnBlack(live);
    // Switches away from their usual values, so a copy that fell back to the defaults would judge
    // the shot below differently.
    live.IsFoulBlackEndGame = 0;
    live.typeList = {2};

    std::unique_ptr<BaseGameLogic> copy = live.Clone();
    auto* eight = dynamic_cast<EightBallGameLogic*>(copy.get());
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(eight->typeList, live.typeList);
    // The copy is played on a table of its own, which keeps the balls of the simulated shot apart
    // from those of the live one.
    Table simTable;
    EXPECT_TRUE(simTable.Shoot(*copy, {{C::Ball, 0, 8}, {C::Pocket, 8, 3}, {C::Pocket, 0, 4}}));
    EXPECT_TRUE(copy->PlayerData.Players[1].IsWinner); // the scratch loses with IsFoulBlackEndGame 0

    // The copy has finished its game by now, yet the original still has the black on the table, no
    // foul and no winner.
    EXPECT_EQ(live.BallsState[8].InPocket, -1);
    EXPECT_EQ(live.GameState.foulReason, 0);
    EXPECT_FALSE(live.PlayerData.Players[1].IsWinner);
    // Playing the same shot on the original afterwards must end in the same state, which shows
    // that the copy judged with complete data.
    EXPECT_TRUE(table.Shoot(live, {{C::Ball, 0, 8}, {C::Pocket, 8, 3}, {C::Pocket, 0, 4}}));
    EXPECT_EQ(live.GameState, copy->GameState);
    EXPECT_EQ(live.PlayerData, copy->PlayerData);
}
