// The opponent's script bindings: rows and tables, the player's fields and operations,
// and the lists scripts may read but not replace.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/AIBase.h"
#include "ai/AIParamHelper.h"
#include "ai/lua/AIBindings.h"
#include "platform/lua/LuaState.h"
#include "scenes/AiTable.h"
#include "tests/rules/ScriptSnippet.h"

using Voru::Core::AI::AIBase;
using Voru::Core::AI::AIBindings;

namespace {

// Each row holds a test name, a script and an error text. Scripts with an empty third column check
// themselves with assert; the two with text there try a write that must be refused, and the text
// is the field's name.
const RuleTest::Snippet kSnippets[] = {
    {"MatchIndexRow",
     "local m = Voru.Core.AI.AIParamHelper.GetParamModelByMatchIndex(562499) "
     "assert(m.evaluate == 3 and m.ballFlip == 5 and m.deviation == 10 and m.punch == 4)",
     ""},
    {"NewRowsAndAbilityIndex",
     "local a = Voru.Core.AI.AIAbilityModel.New() a.param_idx = 99 "
     "assert(Voru.Core.AI.AIParamHelper.GetParamModelByAbilityModel(a) == nil)",
     ""},
    {"SkillFields",
     "ai.AI_Punch = 3 ai.BankShotProbability = 25 assert(ai:SpinInit(3) == 8) "
     "local d = ai:GetDisplacement(0) assert(math.abs(d.x) < 1e-6 and d.y == 1) "
     "assert(ai:GetDisplacement(40).x == 0)",
     ""},
    {"RecordInPlace",
     "ai.maxAISolve.score = 12 assert(ai.maxAISolve.score == 12) ai.maxAISolve:Clear() "
     "assert(ai.maxAISolve.score < -1e8 and ai.maxAISolve.targetBall == nil)",
     ""},
    {"OpponentHasNoSuggestions", "assert(ai:GetAutoAimResult() == nil)", ""},
    {"TargetsAreReadOnly", "ai.targetList = {}", "targetList"},
    {"TargetBallIsReadOnly", "ai.maxAISolve.targetBall = nil", "targetBall"},
    {"Statics",
     "Voru.Core.AI.AIBase.EnableLog = true assert(Voru.Core.AI.AIBase.EnableLog) "
     "Voru.Core.AI.AIBase.EnableLog = false",
     ""},
    {"Limits",
     "ai:SetAiOnlineAttribute(3000, 0.2, 150, 2, 3) assert(ai.AI_MaxPower == 3000 and ai.AI_TrajetoryInk == 150) "
     "local s = Voru.Core.AI.AISkillModel.New() s.power = 50 ai:SetAIBattleAttribute(s) "
     "assert(ai.aiRealSkillParam.MaxPower == 3250)",
     ""},
};

// Gives every script a global "ai" that is the fixture's own player, so a test can write from the
// script and check the C++ object directly.
class AIScript : public RuleTest::SnippetFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the lines after it use the script state.
        SnippetFixture::SetUp();
        AIBindings::Register(*state);
        state->SetGlobal("ai", &ai);
    }
    void TearDown() override {
        // EnableLog is static and outlives the test. The Statics script switches it back itself,
        // but not if its assert stops it halfway.
        AIBase::EnableLog = false;
        SnippetFixture::TearDown();
    }
    // Every pointer is null, so the scripts here can use only what the player does without a table
    // or other collaborators.
    AIBase ai{nullptr, nullptr, nullptr, nullptr, nullptr, {}, nullptr};
};

} // namespace

TEST_P(AIScript, Snippet) {
    ExpectSnippet(GetParam());
}

INSTANTIATE_TEST_SUITE_P(AI, AIScript, testing::ValuesIn(kSnippets),
                         [](const testing::TestParamInfo<RuleTest::Snippet>& info) {
                             // The row name becomes part of the test name, so it must be unique
                             // and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST_F(AIScript, WritesReachThePlayer) {
    // Covers three conversions: a script list to a vector, a plain number, and a table with x, y
    // and z to a float3. The fractions are exact in binary, so they can be compared with
    // EXPECT_EQ.
    Run("ai.missionPocketIds = {0, 5} ai.PlayerId = 0 ai.WhiteBallPos = {x = 0.25, y = 0, z = -0.5}");
    EXPECT_EQ(ai.missionPocketIds, (std::vector<int>{0, 5}));
    EXPECT_EQ(ai.PlayerId, 0);
    EXPECT_EQ(ai.WhiteBallPos, (Engine::float3{0.25f, 0.0f, -0.5f}));
}

TEST_F(AIScript, AKeptPlayerReadsAsDestroyedOnceItIsGone) {
    auto gone = std::make_unique<AIBase>(nullptr, nullptr, nullptr, nullptr, nullptr, Engine::float3{}, nullptr);
    state->SetGlobal("kept", gone.get());
    // Reading the field while the player lives shows that the handle works, so the later errors
    // come from the destruction. spins keeps a list that belongs to the player.
    Run("assert(kept.PlayerId == 1) spins = kept.SpinList");
    gone.reset();
    // A field read, a method call and the length of the kept list must each raise an error.
    for (const char* code : {"return kept.PlayerId", "kept:SpinInit(2)", "return #spins"}) {
        try {
            Run(code);
            // Reached only if the script raised no error, which is the failure.
            ADD_FAILURE() << code;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("destroyed"), std::string::npos) << e.what();
        }
    }
    // Dropping the dead handles must itself work without an error.
    Run("kept = nil spins = nil");
}
