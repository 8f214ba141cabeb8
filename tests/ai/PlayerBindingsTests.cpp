// The per-mode players' script bindings: a player the match made reads as an AIBase and
// offers its target operations; scripts cannot make one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SolverTable.h"
#include "ai/EightBallAI.h"
#include "ai/TutorialEightBallAI.h"
#include "ai/lua/AIBindings.h"
#include "ai/lua/AIPlayersBindings.h"
#include "physics/table/PocketListener.h"
#include "platform/lua/LuaState.h"
#include "simulation/lua/PhysicsPredictionBinding.h"
#include "tests/rules/ScriptSnippet.h"

namespace {

// The globals eight, solids and open come from SetUp, so the scripts compare with counts taken
// from the table rather than with fixed numbers.
const RuleTest::Snippet kSnippets[] = {
    {"ReadsAsAnAIBase", "assert(eight.PlayerId == 1 and eight.aiLevel == 10 and eight:GetAutoAimResult() == nil)", ""},
    {"EightBallTargetOperations",
     "eight:RefreshTargets() assert(#eight.targetList == open) eight:SetTargets(true) "
     "assert(#eight.targetList == solids) for i = 1, solids do assert(eight.targetList[i].ID < 8) end "
     "eight:SetTargets(1, 2) eight:RemoveTargets(99)",
     ""},
    {"NoScriptConstructor", "Voru.Core.AI.EightBallAI.New()", "New"},
};

class PlayerScript : public RuleTest::SnippetFixture {
protected:
    void SetUp() override {
        SnippetFixture::SetUp();
        PhysicsPrediction::PhysicsPredictionBinding::Bind(*state); // the balls
        Voru::Core::AI::AIBindings::Register(*state);
        Voru::Core::AI::AIPlayersBindings::Register(*state);
        table.OpenTable();
        eight = table.Make<Voru::Core::AI::EightBallAI>(Voru::App::DefaultRow());
        tutorial = table.Make<Voru::Core::AI::TutorialEightBallAI>(Voru::App::DefaultRow(), true);
        // Lua gets plain pointers while the fixture's unique_ptrs keep ownership, which is why
        // TearDown has to announce the end of both objects.
        state->SetGlobal("eight", eight.get());
        state->SetGlobal("tutorial", tutorial.get());
        int solids = 0;
        int open = 0;
        for (const auto* b : table.manager->NotInHoleBallsList) {
            // Solids are ids 1 to 7. The open count takes both groups and leaves out the cue ball
            // (0) and the black (8), matching what RefreshTargets lists before groups are set.
            solids += b->ID > 0 && b->ID < 8 ? 1 : 0;
            open += b->ID != 0 && b->ID != 8 ? 1 : 0;
        }
        state->SetGlobal("solids", solids);
        state->SetGlobal("open", open);
    }
    void TearDown() override {
        // Lua is told while its state still exists and before the players are freed with the
        // fixture; the other order would leave script references to dead objects.
        Lua::LuaState::ObjectDestroyed(eight.get());
        Lua::LuaState::ObjectDestroyed(tutorial.get());
        SnippetFixture::TearDown();
    }
    Voru::Test::CountingTable table;
    std::unique_ptr<Voru::Core::AI::EightBallAI> eight;
    std::unique_ptr<Voru::Core::AI::TutorialEightBallAI> tutorial;
};

} // namespace

TEST_P(PlayerScript, Snippet) {
    ExpectSnippet(GetParam());
}

INSTANTIATE_TEST_SUITE_P(AIPlayers, PlayerScript, testing::ValuesIn(kSnippets),
                         [](const testing::TestParamInfo<RuleTest::Snippet>& info) {
                             // The snippet name becomes part of the test name, so names in the
                             // table must be unique and use only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(PlayerScript, TutorialPocketFromTheScript) {
    Run("tutorial:SetTargetPockets(4) tutorial:RefreshTargetPockets()");
    ASSERT_EQ(tutorial->targetPocketListners.size(), 1u);
    EXPECT_EQ(tutorial->targetPocketListners.front()->id, 4);
    // No pocket has id 9: the call empties the list instead of keeping pocket 4 from before.
    Run("tutorial:SetTargetPockets(9)");
    EXPECT_TRUE(tutorial->targetPocketListners.empty());
}
