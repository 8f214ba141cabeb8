/*
 * Plays scripted shots through NineBallGameLogic and compares the verdict with an expected one. A
 * row holds a name, a setup that brings the rules to the wanted state, the contacts in the order
 * they happen, the verdict and, for some rows, extra checks on the rules afterwards. In a contact
 * the cue ball is 0, so {C::Ball, 0, 3} is the cue ball hitting the 3. The plain tests at the end
 * cover target choice, a second shot after a foul, and cloning.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rules/NineBallGameLogic.h"
#include "tests/rules/ScriptedShot.h"

using namespace Voru::Core::Rule;
using RuleTest::AfterBreak;
using RuleTest::Contact;
using RuleTest::kOpenRack;
using RuleTest::Table;
using RuleTest::Then;

namespace {

using C = Contact;
using NineCase = RuleTest::ScriptedCase<NineBallGameLogic>;
using Setup = std::function<void(NineBallGameLogic&)>;

// After the break with the 1 and the 2 gone: the 3 is the lowest ball.
void ThreeIsLowest(NineBallGameLogic& r) {
    AfterBreak(r);
    Table::Pocketed(r, {1, 2});
}

// Every ball pocketed needs one of the given kinds.
Setup RequireKinds(std::vector<std::string> codes, bool afterBreak = true) {
    // The codes are captured by value, so the setup still owns them when it runs, after this call
    // has returned.
    return [codes, afterBreak](NineBallGameLogic& r) {
        // Leaving AfterBreak out means the scripted shot is judged as the break itself.
        if (afterBreak) {
            AfterBreak(r);
        }
        r.SetSkillShotBallType(true, 0);
        r.SetShotType(codes);
    };
}

// Only the 9 needs one of the given kinds.
Setup RequireKindsOnTheNine(std::vector<std::string> codes) {
    return [codes](NineBallGameLogic& r) {
        AfterBreak(r);
        r.SetSkillShotBallType(false, 9);
        r.SetShotType(codes);
    };
}

// The 1 sends the 9 into pocket 2.
const std::vector<Contact> kNineOnCombination = {{C::Ball, 0, 1}, {C::Ball, 1, 9}, {C::Pocket, 9, 2}};

// The verdict starts with the sum of the foul codes and ends with the winner, -1 for none.
// HigherBallFirst gives 1000; when the 9 also drops on such a contact the sum is 101000, which is
// 100000 + 1000. A nullptr setup leaves the rules before the break, so WeakBreak is judged as an
// opening shot and costs 10. The list is built on the first call and then reused.
const std::vector<NineCase>& Cases() {
    static const std::vector<NineCase> cases = {
        {"LowestBallFirst", ThreeIsLowest, {{C::Ball, 0, 3}, {C::Pocket, 3, 1}}, {0, false, false, false, -1}, nullptr},
        {"HigherBallFirst",
         ThreeIsLowest,
         {{C::Ball, 0, 5}, {C::Cushion, 5, 2}},
         {1000, true, true, false, -1},
         [](const NineBallGameLogic& r) {
             // objectBall holds the ball that was really struck first, the 5, not the 3 that was
             // due.
             EXPECT_EQ(r.GameState.objectBall, 5);
             EXPECT_TRUE(r.BallsState[5].IsObjectBall);
         }},
        {"HigherBallFirstThenPot",
         ThreeIsLowest,
         {{C::Ball, 0, 5}, {C::Ball, 5, 3}, {C::Pocket, 3, 1}},
         {1000, true, true, false, -1},
         nullptr},
        {"AnyBallDownContinues",
         ThreeIsLowest,
         {{C::Ball, 0, 3}, {C::Ball, 3, 12}, {C::Pocket, 12, 4}},
         {0, false, false, false, -1},
         nullptr},
        {"NoCushionAfterContact", ThreeIsLowest, {{C::Ball, 0, 3}}, {100, true, true, false, -1}, nullptr},
        {"Scratch",
         ThreeIsLowest,
         {{C::Ball, 0, 3}, {C::Pocket, 3, 1}, {C::Pocket, 0, 2}},
         {1, true, true, false, -1},
         nullptr},
        {"WeakBreak", nullptr, {{C::Ball, 0, 1}, {C::Cushion, 1, 2}}, {10, true, true, false, -1}, nullptr},

        // The 9.
        {"NineOnACombination",
         AfterBreak,
         kNineOnCombination,
         {0, false, false, true, 0},
         [](const NineBallGameLogic& r) { EXPECT_TRUE(r.BallsState[9].ComboShot); }},
        {"NineOnACombinationByPlayerOne",
         [](NineBallGameLogic& r) {
             AfterBreak(r);
             r.SetTurn(1);
         },
         kNineOnCombination,
         {0, false, false, true, 1},
         nullptr},
        {"NineOnTheBreak", nullptr, Then(kOpenRack, {{C::Pocket, 9, 0}}), {0, false, false, true, 0}, nullptr},
        {"NineWithScratch",
         AfterBreak,
         Then(kNineOnCombination, {{C::Pocket, 0, 3}}),
         {100001, true, true, false, -1},
         [](const NineBallGameLogic& r) { EXPECT_TRUE(r.GameState.ResetBlackBall); }},
        {"NineWithScratchEndsTheGame",
         [](NineBallGameLogic& r) {
             AfterBreak(r);
             // At 0 a scratch with the 9 ends the game instead of bringing the 9 back. Player 0 is
             // shooting, so player 1 wins, and the sum is just 1, without the 100000 of the row
             // above.
             r.IsFoulNineEndGame = 0;
         },
         Then(kNineOnCombination, {{C::Pocket, 0, 3}}),
         {1, true, false, true, 1},
         nullptr},
        {"NineAfterWrongFirstContact",
         ThreeIsLowest,
         {{C::Ball, 0, 9}, {C::Pocket, 9, 1}},
         {101000, true, true, false, -1},
         nullptr},

        // Required kinds.
        {"RequiredKindMissing",
         RequireKinds({"1"}),
         {{C::Cushion, 0, 3}, {C::Ball, 0, 1}, {C::Pocket, 1, 1}},
         {10000000, true, true, false, -1},
         [](const NineBallGameLogic& r) {
             // Cushion 3 comes before the 1, so this is a kick shot, but code 1 asks for another
             // kind. The next row passes the same shot because -1 accepts any kind; the row after
             // it shows that -1 still fails a plain pot.
             EXPECT_FALSE(r.BallsState[1].KickShot); // found, then taken back
             EXPECT_TRUE(r.BallsState[1].KickShotIgFoul);
             EXPECT_TRUE(r.NeedReset);
         }},
        {"AnyKindCode",
         RequireKinds({"-1"}),
         {{C::Cushion, 0, 3}, {C::Ball, 0, 1}, {C::Pocket, 1, 1}},
         {0, false, false, false, -1},
         nullptr},
        {"AnyKindCodeWithoutAKind",
         RequireKinds({"-1"}),
         {{C::Ball, 0, 1}, {C::Pocket, 1, 1}},
         {10000000, true, true, false, -1},
         nullptr},
        {"NineWithoutTheRequiredKind",
         RequireKindsOnTheNine({"2"}),
         kNineOnCombination,
         {10000000, true, true, false, -1},
         [](const NineBallGameLogic& r) {
             // The combination doesn't satisfy code 2, so the 9 returns to the table and nobody
             // wins. The next row lists 2 and 3 and the same shot wins: one matching code is
             // enough.
             EXPECT_TRUE(r.GameState.ResetBlackBall);
             EXPECT_TRUE(r.GameState.blackBallInPocketFoul);
             EXPECT_EQ(r.BallsState[9].InPocket, -1);
         }},
        {"NineWithTheRequiredKind",
         RequireKindsOnTheNine({"2", "3"}),
         kNineOnCombination,
         {0, false, false, true, 0},
         nullptr},
        {"NineOnTheBreakUnderRequiredKinds",
         RequireKinds({"1"}, false),
         Then(kOpenRack, {{C::Pocket, 9, 0}, {C::Pocket, 0, 4}}),
         {100001, false, false, false, -1},
         [](const NineBallGameLogic& r) {
             // The 9 and the cue ball both drop on the break while kinds are required. The codes
             // add up to 100001, but the three flags after the sum stay false and
             // NeedTableOpenReset is set instead.
             EXPECT_TRUE(r.NeedTableOpenReset);
             EXPECT_TRUE(r.GameState.ResetBlackBall);
             EXPECT_FALSE(r.GameState.blackBallInPocketFoul);
             EXPECT_EQ(r.BallsState[9].InPocket, -1);
         }},
    };
    return cases;
}

class NineBallVerdicts : public testing::TestWithParam<NineCase> {};

} // namespace

TEST_P(NineBallVerdicts, FoulsTurnAndWinner) {
    RuleTest::Judge(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shots, NineBallVerdicts, testing::ValuesIn(Cases()), RuleTest::CaseName());

TEST(NineBallGameLogic, TargetBallIsTheLowestOrdinaryBallOnTheTable) {
    struct Row {
        std::vector<int> pocketed;
        std::vector<int> barriers;
        int target;
    };
    // With only the 2 down the target is still 1, so the lowest ball left counts, not the one
    // after the last pocketed. The last two rows leave no target in different ways: all 15 balls
    // down, or 1 to 3 down and the rest barriers.
    const std::vector<Row> rows = {
        {{}, {}, 1},
        {{1, 2}, {}, 3},
        {{2}, {}, 1},
        {{}, {1, 2}, 3}, // barrier balls are never the target
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {}, NineBallGameLogic::NO_TARGET_BALL},
        {{1, 2, 3}, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, NineBallGameLogic::NO_TARGET_BALL},
    };
    for (const Row& row : rows) {
        NineBallGameLogic rules;
        Table table(row.barriers);
        table.Prepare(rules);
        Table::Pocketed(rules, row.pocketed);
        EXPECT_EQ(rules.GetTargetBallId(), row.target) << testing::PrintToString(row.pocketed);
    }
    EXPECT_EQ(NineBallGameLogic::NO_TARGET_BALL, 100);
}

// A 9 put back after a foul is back in play for the next shooter, who then wins with it.
TEST(NineBallGameLogic, NinePutBackThenWon) {
    NineBallGameLogic rules;
    Table table;
    table.Prepare(rules);
    AfterBreak(rules);
    // The scratch cancels the win. The combination pockets only the 9, so the 1 is still the
    // lowest ball and the same contacts are legal again for the second shot.
    EXPECT_FALSE(table.Shoot(rules, Then(kNineOnCombination, {{C::Pocket, 0, 3}})));
    table.NextShot(rules, 9);
    EXPECT_EQ(rules.TurnId, 1);
    EXPECT_EQ(rules.BallsState[9].InPocket, -1);

    EXPECT_TRUE(table.Shoot(rules, kNineOnCombination));
    EXPECT_TRUE(rules.PlayerData.Players[1].IsWinner);
    EXPECT_FALSE(rules.PlayerData.Players[0].IsWinner);
}

TEST(NineBallGameLogic, CloneKeepsTheSwitches) {
    NineBallGameLogic live;
    live.IsFoulNineEndGame = 0;
    live.SetShotType({"3"});
    live.SetSkillShotBallType(false, 9);
    live.SetNineSkillShotEndGame(true);
    // Clone returns the base type, so the cast proves the copy is a NineBallGameLogic, and the
    // ASSERT stops the test before a null pointer is read.
    std::unique_ptr<BaseGameLogic> copy = live.Clone();
    auto* nine = dynamic_cast<NineBallGameLogic*>(copy.get());
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->IsFoulNineEndGame, 0);
    EXPECT_EQ(nine->typeList, std::vector<int>{3});
    EXPECT_EQ(nine->NeedSkillShotBallId, 9);
    EXPECT_EQ(nine->IsNineSkillShotEndGame, 1);
}
