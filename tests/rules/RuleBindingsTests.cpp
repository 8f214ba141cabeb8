/*
 * Runs Lua snippets against a native BaseGameLogic and checks that the bindings convert values,
 * refuse bad ones and write through to the C++ object. A snippet does its own checking with assert
 * or is paired with the error text it must raise. Further tests read results back in C++, drop or
 * replace objects that a script still holds and, without Lua, look up pocket kinds in stored table
 * data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "physics/table/TableDataController.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/PlayerPrefs.h"
#include "rules/BallRuleHelper.h"
#include "rules/BaseGameLogic.h"
#include "rules/GameRuleStaticParams.h"
#include "rules/PlayModeController.h"
#include "rules/lua/RuleBindings.h"
#include "tests/rules/ScriptSnippet.h"
#include "tests/rules/ScriptedShot.h"

using namespace Voru::Core::Rule;

namespace {

using RuleTest::Snippet;

// Lua lists start at 1 and native ids at 0, so Players[2] has PlayerId 1, BallsState[9] has ID 8,
// and BallsState[6] is the ball that CheckBallSkillShotById calls 5. Whole numbers may come as
// text or floats: '1' becomes 1 and 5.0 becomes 5, while 1.5 and true raise an error. A foul code
// counts once: adding 1000000000, 1 and 1000000000 gives 1000000001. A player has one group at a
// time, so setting stripes clears solids.
const std::vector<Snippet> kSnippets = {
    {"SetFourPocketTable",
     "rules:SetFourPocket({'1', '', 4, 5.0}) local l = rules.LockPocketIndex "
     "assert(#l == 3 and l[1] == 1 and l[2] == 4 and l[3] == 5)",
     ""},
    {"SetFourPocketBadText", "rules:SetFourPocket({'2', 'x'})", "SetFourPocket: element 2 (\"x\") is not an integer"},
    {"SetFourPocketBadValue", "rules:SetFourPocket({true})", "SetFourPocket: element 1 is a boolean"},
    {"SetFourPocketFraction", "rules:SetFourPocket({1.5})", "(\"1.5\") is not an integer"},
    {"FoulCodesWide",
     "rules:AddFoulReason(1000000000) rules:AddFoulReason(1) rules:AddFoulReason(1000000000) "
     "assert(rules.GameState.foulReason == 1000000001)",
     ""},
    {"NotAFoulCode", "rules:AddFoulReason(7)", "AddFoulReason: 7 is not a foul code"},
    {"FoulConstants", "assert(Voru.Core.Rule.BaseGameLogic.FOUL_EIGHT_BALL_IN_LOCK_POCKET == 1000000000)", ""},
    {"GroupFlags",
     "local p = rules.PlayerData.MainPlayer p.IsSolids = true "
     "assert(p.IsSolids and not p.IsStripes and p.isSolids and not p.isStripes) "
     "p.isStripes = true assert(p.IsStripes and not p.IsSolids)",
     ""},
    {"PlayersAndTurn",
     "rules.PlayerData.Players[2].MyTurn = true assert(rules.PlayerData.CurrentPlayer.PlayerId == 1) "
     "assert(rules.PlayerData.OtherPlayer.MyTurn)",
     ""},
    {"BallRecords",
     "local b = rules.BallsState[9] assert(b.ID == 8 and b.InPocket == -1) b.InPocket = 3 "
     "assert(rules.BallsState[9].InPocket == 3) assert(Voru.Core.Rule.BallRuleHelper.isBlackBall(b))",
     ""},
    {"SkillShotCodes",
     "rules.BallsState[6].BankShot = true assert(rules:CheckBallSkillShotById(5, {3, 1})) "
     "assert(not rules:CheckBallSkillShotById(5, {}))",
     ""},
    {"SkillShotBadBall", "rules:CheckBallSkillShotById(99, {1})", "BallsState: no ball 99"},
    {"NewRuleObject",
     "local r = Voru.Core.Rule.BaseGameLogic.New() r:SetTurn(1) r:ChangeTurn() "
     "assert(r.TurnId == 0 and r.TurnCount == 1 and r.PlayerData.MainPlayer.MyTurn)",
     ""},
    {"BallKinds",
     "assert(BallType.Common == 0 and BallType.Cue == 1 and BallType.Barrier == 2) "
     "local b = rules.BallsState[3] b.Type = BallType.Barrier "
     "assert(b.Type == BallType.Barrier and Voru.Core.Rule.BallRuleHelper.isBarrierBall(b))",
     ""},
    // The shared ball base is registered under its own namespace, not the physics one.
    {"BallBaseNamespace",
     "assert(Voru.Core.BallBase ~= nil) "
     "assert(Voru.Core.Physics == nil or Voru.Core.Physics.BallBase == nil)",
     ""},
    {"Events",
     "local e = Voru.Core.Rule.BallStateEvent.New(BallEventType.BallHitCushion, 3) "
     "assert(e.Id == 3 and e.Type == BallEventType.BallHitCushion)",
     ""},
    {"PlayMode",
     "local R = Voru.Core.Rule R.PlayModeController.ruleType = R.RuleType.NineBall "
     "local nine = R.PlayModeController.isNineBall R.PlayModeController.ruleType = R.RuleType.EightBall "
     "assert(nine and R.PlayModeController.isEightBall)",
     ""},
    {"StaticSwitches",
     "Voru.Core.Rule.GameRuleStaticParams.afterDelay = 2.5 "
     "assert(Voru.Core.Rule.BaseGameLogic.BallCount == 16)",
     ""},
    {"GameStateReset",
     "local s = rules.GameState s.cueBallInHand = true s.CurrentHoleIndex = 3 s:ResetState() "
     "assert(not s.cueBallInHand and s.CurrentHoleIndex == 3 and s.objectBall == -1)",
     ""},
};

class RuleScript : public RuleTest::SnippetFixture {
protected:
    void SetUp() override {
        SnippetFixture::SetUp();
        RuleBindings::Register(*state);
        // Lua gets the address of the fixture's own member, so script writes can be read back in
        // C++. Gtest builds a new fixture, and so new rules, for each test.
        state->SetGlobal("rules", &rules);
    }
    void TearDown() override {
        // afterDelay is static and outlives the fixture, and two scripts here set it to 2.5;
        // putting it back to 1.0 keeps that value from reaching later tests.
        GameRuleStaticParams::afterDelay = 1.0f;
        SnippetFixture::TearDown();
    }
    BaseGameLogic rules;
};

} // namespace

TEST_P(RuleScript, Snippet) {
    ExpectSnippet(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rules, RuleScript, testing::ValuesIn(kSnippets), RuleTest::CaseName());

// RuleScript takes a parameter, but TEST_F supplies none, so the tests below call Run directly and
// must not use GetParam.
TEST_F(RuleScript, WritesReachTheNativeObject) {
    Run("rules:SetFourPocket({'3'}) rules.TurnId = 1 rules.GameState.foulReason = 100 "
        "Voru.Core.Rule.GameRuleStaticParams.afterDelay = 2.5");
    EXPECT_EQ(rules.LockPocketIndex, std::vector<int>{3});
    EXPECT_EQ(rules.TurnId, 1);
    EXPECT_EQ(rules.GameState.foulReason, 100);
    EXPECT_EQ(GameRuleStaticParams::afterDelay, 2.5f);
}

// What scripts keep of rule objects: a member of one they made keeps it alive; a player
// or record the rule object replaced reads as destroyed, never as freed memory.
TEST_F(RuleScript, KeptMembersOutliveTheirOwnerOrReadAsDestroyed) {
    // The first part drops the rule object and collects twice, so gs can be read only if it keeps
    // its owner alive. The second calls InitPlayers again, which replaces the players that second
    // and main refer to; reading either must raise an error, hence the pcall. The last part shows
    // that a ball record stays linked to the native one, where Lua index 2 is index 1.
    Run(R"(
        local r = Voru.Core.Rule.BaseGameLogic.New()
        gs = r.GameState
        r = nil
        collectgarbage() collectgarbage()
        assert(gs.foulReason == 0)
        gs = nil
        local c = Voru.Core.Rule.PlayerController.New()
        c:InitPlayers(2)
        local second = c.Players[2]
        local main = c.MainPlayer
        c:InitPlayers(3)
        for _, old in ipairs({second, main}) do
            local ok, err = pcall(function() return old.PlayerId end)
            assert(not ok and err:find("object was destroyed"), err)
        end
        assert(#c.Players == 3 and c.Players[2].PlayerId ~= nil)
        assert(not pcall(function() c.Players[1] = c.Players[2] end), "the list is read-only")
        local ball = rules.BallsState[2]
        ball.InPocket = 1
        assert(rules.BallsState[2].InPocket == 1)
    )");
    EXPECT_EQ(rules.BallsState[1].InPocket, 1);
}

// Side and corner pockets of the layout named by the preference "TableId".
TEST(BallRuleHelper, PocketKindFromTheStoredTable) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "voru-rules-pocket-kind";
    // An interrupted run can leave the directory behind, and old preferences in it could affect
    // the result.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The path has to change before Reload, so that preferences come from the empty directory and
    // not from the usual data path.
    Engine::AppPaths::SetDataPath(dir);
    Engine::PlayerPrefs::Reload();
    using Voru::Core::Physics::TableDataController;
    const auto savedConfig = TableDataController::TableConfigData;

    Voru::Core::Physics::TableData other;
    other.ID = 7;
    other.Pockets.resize(2); // a later layout with the same id is not read
    // Pocket 0 is a side pocket here but not in the layout listed first, so the checks on pocket 0
    // would fail if this one were used.
    other.Pockets[0].IsSidePocket = 1;
    Voru::Core::Physics::TableData table;
    table.ID = 7;
    table.Pockets.resize(3);
    table.Pockets[1].IsSidePocket = 1;
    TableDataController::TableConfigData.TableDatas = {table, other};

    Engine::PlayerPrefs::SetInt("TableId", 7);
    EXPECT_TRUE(BallRuleHelper::isSidePocket(1));
    EXPECT_FALSE(BallRuleHelper::isCornerPocket(1));
    EXPECT_TRUE(BallRuleHelper::isCornerPocket(0));
    EXPECT_FALSE(BallRuleHelper::isSidePocket(0));
    // The layout has 3 pockets, so 3 is one past the end. The corner check therefore can't be a
    // plain negation of the side check.
    EXPECT_FALSE(BallRuleHelper::isSidePocket(3)); // no such pocket: neither
    EXPECT_FALSE(BallRuleHelper::isCornerPocket(3));
    EXPECT_FALSE(BallRuleHelper::isCornerPocket(-1));

    Engine::PlayerPrefs::SetInt("TableId", 8); // no layout has it
    // Under id 7 pocket 1 was a side pocket and pocket 0 a corner, so both answers change only
    // because the layout isn't found.
    EXPECT_FALSE(BallRuleHelper::isSidePocket(1));
    EXPECT_FALSE(BallRuleHelper::isCornerPocket(0));

    TableDataController::TableConfigData = savedConfig;
    Engine::PlayerPrefs::Reload();
    Engine::AppPaths::Reset();
    fs::remove_all(dir);
}
