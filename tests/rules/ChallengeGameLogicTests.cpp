/*
 * Judges scripted single shots under the two challenge modes, both played with balls 13 to 15 as
 * obstacles. Two tables hold the shots, each with an optional set-up, its contacts, the expected
 * verdict and an optional extra check; RuleTest::Judge runs every row. Separate tests cover the
 * time-out and the clones, which must keep their mode and marked balls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rules/LuckyBoomChallengeGameLogic.h"
#include "rules/StarChallengeGameLogic.h"
#include "tests/rules/ScriptedShot.h"

using namespace Voru::Core::Rule;
using RuleTest::Contact;
using RuleTest::Table;

namespace {

using C = Contact;

// The layout of both modes: balls 13 to 15 are obstacles (the star's 1 to 12 are to be cleared).
const std::vector<int> kBarriers = {13, 14, 15};

// The first shot of a layout is its opening shot.
constexpr auto AfterFirstShot = RuleTest::AfterBreak;

using StarCase = RuleTest::ScriptedCase<StarChallengeGameLogic>;
using LuckyCase = RuleTest::ScriptedCase<LuckyBoomChallengeGameLogic>;

// The expected values are foul sum, ball in hand, change of turn, game over, and the winner or -1.
// The same contacts cost nothing on the first shot and 1000000 on a later one. Ball in hand is
// false in every row, even after a scratch.
const std::vector<StarCase>& StarCases() {
    using S = StarChallengeGameLogic;
    static const std::vector<StarCase> cases = {
        {"FirstShotPotsNothing",
         nullptr,
         {{C::Ball, 0, 1}, {C::Cushion, 1, 2}},
         {0, false, true, false, -1},
         [](const S& r) { EXPECT_FALSE(r.GameState.isWeakOpen); }},
        {"LaterShotPotsNothing",
         AfterFirstShot,
         {{C::Ball, 0, 1}, {C::Cushion, 1, 2}},
         {1000000, false, true, false, -1},
         nullptr},
        {"Pot", AfterFirstShot, {{C::Ball, 0, 1}, {C::Pocket, 1, 2}}, {0, false, false, false, -1}, nullptr},
        {"BarrierFirstThenPot",
         AfterFirstShot,
         {{C::Ball, 0, 13}, {C::Ball, 13, 1}, {C::Pocket, 1, 2}},
         {1000, false, true, false, -1},
         [](const S& r) {
             EXPECT_EQ(r.GameState.objectBall, 13);
             EXPECT_TRUE(r.BallsState[1].ComboShot); // kinds count, fouled or not
         }},
        {"BarrierPocketedIsNoPot",
         AfterFirstShot,
         {{C::Ball, 0, 1}, {C::Ball, 1, 14}, {C::Pocket, 14, 2}},
         {1000000, false, true, false, -1},
         nullptr},
        {"CueBallDownCountsAsAPot",
         AfterFirstShot,
         {{C::Ball, 0, 1}, {C::Cushion, 1, 2}, {C::Pocket, 0, 3}},
         {1, false, true, false, -1},
         nullptr},
        {"LastObjectBallWithScratch",
         [](S& r) {
             AfterFirstShot(r);
             // Leaves only ball 12 of the balls to clear. Pocketing it ends the game for player 0
             // although the scratch still adds its 1.
             Table::Pocketed(r, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
         },
         {{C::Ball, 0, 12}, {C::Pocket, 12, 2}, {C::Pocket, 0, 3}},
         {1, false, true, true, 0},
         nullptr},
    };
    return cases;
}

const std::vector<LuckyCase>& LuckyCases() {
    using L = LuckyBoomChallengeGameLogic;
    // Marks ball 3 as lucky and 6 as boom. The lucky ball wins for the shooter and the boom ball
    // for the opponent; when both fall, the first one down decides. The turn passes even after a
    // foul-free pot.
    auto marked = [](L& r) {
        AfterFirstShot(r);
        r.LuckyBallId = 3;
        r.BoomBallId = 6;
    };
    static const std::vector<LuckyCase> cases = {
        {"LuckyBall", marked, {{C::Ball, 0, 3}, {C::Pocket, 3, 1}}, {0, false, true, true, 0}, nullptr},
        {"BoomBall", marked, {{C::Ball, 0, 6}, {C::Pocket, 6, 1}}, {0, false, true, true, 1}, nullptr},
        {"LuckyBallByPlayerOne",
         [marked](L& r) {
             // marked is captured by value because the stored set-up runs after LuckyCases has
             // returned, when a reference to the local would dangle.
             marked(r);
             r.SetTurn(1);
         },
         {{C::Ball, 0, 3}, {C::Pocket, 3, 1}},
         {0, false, true, true, 1},
         nullptr},
        {"BoomBallFirstThenLucky",
         marked,
         {{C::Ball, 0, 6}, {C::Ball, 6, 3}, {C::Pocket, 6, 1}, {C::Pocket, 3, 2}},
         {0, false, true, true, 1},
         nullptr},
        {"LuckyBallFirstThenBoom",
         marked,
         {{C::Ball, 0, 6}, {C::Ball, 6, 3}, {C::Pocket, 3, 2}, {C::Pocket, 6, 1}},
         {0, false, true, true, 0},
         nullptr},
        {"OtherBall", marked, {{C::Ball, 0, 5}, {C::Pocket, 5, 1}}, {0, false, true, false, -1}, nullptr},
        {"AnyFirstContactIsLegal",
         marked,
         {{C::Ball, 0, 13}, {C::Cushion, 13, 1}},
         {0, false, true, false, -1},
         nullptr},
        {"NoLuckyBallNeverEnds",
         [](L& r) {
             AfterFirstShot(r);
             // LuckyBallId keeps its default. With only one ball marked the game does not end,
             // even though ball 6 goes down.
             r.BoomBallId = 6;
         },
         {{C::Ball, 0, 6}, {C::Ball, 6, 3}, {C::Pocket, 3, 2}, {C::Pocket, 6, 1}},
         {0, false, true, false, -1},
         nullptr},
        {"MarkedIdOutsideTheRackNeverEnds",
         [](L& r) {
             AfterFirstShot(r);
             r.LuckyBallId = 3;
             // Both ids must belong to the rack: 40 does not, so pocketing the validly marked ball
             // 3 decides nothing either.
             r.BoomBallId = 40;
         },
         {{C::Ball, 0, 3}, {C::Pocket, 3, 2}},
         {0, false, true, false, -1},
         nullptr},
    };
    return cases;
}

class StarVerdicts : public testing::TestWithParam<StarCase> {};
class LuckyBoomVerdicts : public testing::TestWithParam<LuckyCase> {};

} // namespace

TEST_P(StarVerdicts, FoulsTurnAndWinner) {
    RuleTest::Judge(GetParam(), kBarriers);
}

TEST_P(LuckyBoomVerdicts, FoulsTurnAndWinner) {
    RuleTest::Judge(GetParam(), kBarriers);
}

INSTANTIATE_TEST_SUITE_P(Shots, StarVerdicts, testing::ValuesIn(StarCases()), RuleTest::CaseName());
INSTANTIATE_TEST_SUITE_P(Shots, LuckyBoomVerdicts, testing::ValuesIn(LuckyCases()), RuleTest::CaseName());

TEST(LuckyBoomChallengeGameLogic, OutOfTimeLeavesTheCueBallInPlace) {
    LuckyBoomChallengeGameLogic rules;
    rules.OnOutOfTime();
    EXPECT_EQ(rules.GameState.foulReason, BaseGameLogic::FOUL_OUT_OF_TIME);
    // Differs from the base, which gives ball in hand for a time-out.
    EXPECT_FALSE(rules.GameState.cueBallInHand);
    EXPECT_FALSE(rules.GameState.tableIsOpened);
}

TEST(ChallengeGameLogic, ClonesKeepTheirMode) {
    LuckyBoomChallengeGameLogic lucky;
    lucky.LuckyBallId = 4;
    lucky.BoomBallId = 11;
    std::unique_ptr<BaseGameLogic> copy = lucky.Clone();
    // The cast proves the type, the two ids prove that the data came along; a copy made as the
    // base type would lose both.
    auto* luckyCopy = dynamic_cast<LuckyBoomChallengeGameLogic*>(copy.get());
    ASSERT_NE(luckyCopy, nullptr);
    EXPECT_EQ(luckyCopy->LuckyBallId, 4);
    EXPECT_EQ(luckyCopy->BoomBallId, 11);

    StarChallengeGameLogic star;
    EXPECT_NE(dynamic_cast<StarChallengeGameLogic*>(star.Clone().get()), nullptr);
    // Both names stand for one number, so a foul sum alone does not tell which of them was meant.
    EXPECT_EQ(StarChallengeGameLogic::FOUL_NOT_POT_IN, BaseGameLogic::FOUL_BALL_IN_INCORRECT_POCKET);
}
