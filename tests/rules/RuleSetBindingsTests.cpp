/*
 * Runs short Lua scripts against the rule-set bindings and checks that the scripts see the same
 * members and judgements as C++ does. The fixture registers the bindings on its Lua state, and the
 * parameterised test feeds it one row of the snippet table at a time. A separate test goes the
 * other way: it prepares a shot in C++, hands the rule object to Lua as a base pointer and lets
 * the script finish the judging.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/BaseGameLogic.h"
#include "rules/EightBallGameLogic.h"
#include "rules/LuckyBoomChallengeGameLogic.h"
#include "rules/NineBallGameLogic.h"
#include "rules/StarChallengeGameLogic.h"
#include "rules/lua/RuleBindings.h"
#include "rules/lua/RuleSetBindings.h"
#include "tests/rules/ScriptSnippet.h"
#include "tests/rules/ScriptedShot.h"

using namespace Voru::Core::Rule;

namespace {

using RuleTest::Snippet;

// A row with an empty last string must run through, so a failing Lua assert counts as an error;
// otherwise the error must contain that string. Lua counts from 1, so BallsState[6] is ball 5, and
// the element numbers in error texts count the same way. SetShotType appends and skips empty
// strings: {'1', '', 3} followed by {'5'} gives 1, 3, 5. A lone -1 matches a kick shot in
// nine-ball but not in eight-ball, where the list needs the 2 as well.
const std::vector<Snippet> kSnippets = {
    {"EightBallSwitches",
     "local r = Voru.Core.Rule.EightBallGameLogic.New() "
     "assert(r.IsFoulBlackEndGame == 1 and r.IsBlackFirstInHoleFoul == 0 and r.NeedSkillShotBallId == -1) "
     "r:SetShotType({'1', '', 3}) r:SetShotType({'5'}) "
     "assert(#r.typeList == 3 and r.typeList[2] == 3 and r.typeList[3] == 5) "
     "r:SetSkillShotBallType(false, 8) r:SetBlackSkillShotEndGame(true) r.IsFoulBlackEndGame = 0 "
     "assert(r.NeedSkillShotBallId == 8 and r.IsBlackSkillShotEndGame == 1 and r.IsFoulBlackEndGame == 0) "
     "r:LogInHoleAchivement() assert(#r.storedScoreDatas == 0)",
     ""},
    {"EightBallBaseMembers",
     "local r = Voru.Core.Rule.EightBallGameLogic.New() r:SetTurn(1) r:ChangeTurn() "
     "assert(r.TurnId == 0 and r.TurnCount == 1 and r.GameState.tableIsOpened) "
     "assert(Voru.Core.Rule.BaseGameLogic.FOUL_BLACK_BALL_IN_POCKET == 100000)",
     ""},
    {"SetShotTypeBadText", "Voru.Core.Rule.EightBallGameLogic.New():SetShotType({'2', 'bank'})",
     "SetShotType: element 2 (\"bank\") is not an integer"},
    {"SetShotTypeBadValue", "Voru.Core.Rule.NineBallGameLogic.New():SetShotType({{}})",
     "SetShotType: element 1 is a table"},
    {"NineBallMembers",
     "local r = Voru.Core.Rule.NineBallGameLogic.New() assert(r:GetTargetBallId() == 1) "
     "r.BallsState[2].InPocket = 0 assert(r:GetTargetBallId() == 2) "
     "r:SetNineSkillShotEndGame(true) r:SetSkillShotBallType(true, 0) r:SetShotType({'-1'}) "
     "assert(r.IsNineSkillShotEndGame == 1 and r.IsAllBallNeedSkillShot == 1 and r.typeList[1] == -1) "
     "assert(r.IsFoulNineEndGame == 1 and not r.NeedTableOpenReset)",
     ""},
    {"AnyKindCodeIsNineBallOnly",
     "local nine = Voru.Core.Rule.NineBallGameLogic.New() nine.BallsState[6].KickShot = true "
     "assert(nine:CheckBallSkillShotById(5, {-1})) assert(not nine:CheckBallSkillShotById(4, {-1})) "
     "local eight = Voru.Core.Rule.EightBallGameLogic.New() eight.BallsState[6].KickShot = true "
     "assert(not eight:CheckBallSkillShotById(5, {-1})) assert(eight:CheckBallSkillShotById(5, {-1, 2}))",
     ""},
    {"StarChallenge",
     "local r = Voru.Core.Rule.StarChallengeGameLogic.New() "
     "assert(Voru.Core.Rule.StarChallengeGameLogic.FOUL_NOT_POT_IN == 1000000 and r.MaxPocketCount == 6)",
     ""},
    {"LuckyBoomChallenge",
     "local r = Voru.Core.Rule.LuckyBoomChallengeGameLogic.New() assert(r.LuckyBallId == 0 and r.BoomBallId == 0) "
     "r.LuckyBallId = 3 r.BoomBallId = 6 r:OnOutOfTime() "
     "assert(r.LuckyBallId == 3 and r.GameState.foulReason == 10000 and not r.GameState.cueBallInHand)",
     ""},
    {"UnknownMember", "local r = Voru.Core.Rule.StarChallengeGameLogic.New() r.LuckyBallId = 3", "LuckyBallId"},
};

class RuleSetScript : public RuleTest::SnippetFixture {
protected:
    void SetUp() override {
        SnippetFixture::SetUp();
        RuleBindings::Register(*state);
        RuleSetBindings::Register(*state);
    }
};

} // namespace

TEST_P(RuleSetScript, Snippet) {
    ExpectSnippet(GetParam());
}

// CaseName turns the row names into test names, so gtest needs them unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(RuleSets, RuleSetScript, testing::ValuesIn(kSnippets), RuleTest::CaseName());

// A rule object the scripts reach as its base (the simulators' gameLogic) shows its rule
// set's members, and the judgement the scripts call is the rule set's own.
TEST_F(RuleSetScript, BaseHandleJudgesByItsRuleSet) {
    using RuleTest::Contact;
    EightBallGameLogic rules;
    RuleTest::Table table;
    table.Prepare(rules);
    rules.GameState.tableIsOpened = rules.GameState.isBreak = false;
    rules.GameState.playersHasBallType = true;
    // Player 0 has the default group, stripes, so with 9 to 15 down in shot 0 the 8 is the ball to
    // play.
    RuleTest::Table::Pocketed(rules, {9, 10, 11, 12, 13, 14, 15});
    rules.PlayerData.Players[0].IsBlack = true;
    // The reset has to come before the contacts, or it would wipe what they record. Table::Shoot
    // is not used because the script itself makes the all-stop call.
    rules.ResetState();
    table.Feed(rules, {{Contact::Ball, 0, 8}, {Contact::Pocket, 8, 3}});

    BaseGameLogic* base = &rules;
    state->SetGlobal("rules", base);
    Run("assert(rules.IsFoulBlackEndGame == 1) rules.IsFoulBlackEndGame = 0 "
        "assert(rules:OnAllBallStop()) assert(rules.PlayerData.MainPlayer.IsWinner)");
    // The script's 0 arriving here shows that Lua worked on this very object and not on a copy.
    EXPECT_EQ(rules.IsFoulBlackEndGame, 0);
    EXPECT_TRUE(rules.PlayerData.Players[0].IsWinner);
}
