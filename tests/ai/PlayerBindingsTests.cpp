// The per-mode players' script bindings: made by New with the player constructor's
// arguments, read as an AIBase, with their target operations.

#include <gtest/gtest.h>

#include <string>

#include "ai/lua/AIBindings.h"
#include "ai/lua/AIPlayersBindings.h"
#include "tests/rules/ScriptSnippet.h"

namespace {

const RuleTest::Snippet kSnippets[] = {
    {"EveryPlayerIsMadeAndInitialised",
     "for _, name in ipairs({'EightBallAI', 'NineBallAI', 'LuckyBoomAI', 'StarChallengeAI', 'TutorialEightBallAI'}) do "
     "  local p = Voru.Core.AI[name].New(nil, nil, nil, nil, nil, {x = 0, y = 0, z = 0}, nil) "
     "  assert(p.PlayerId == 1) p:Init(false, Voru.Core.AI.AIParamModel.New()) "
     "  assert(p.aiLevel == 10 and p.AI_MaxPower > 0) p:RefreshTargets() p:RefreshTargetPockets() "
     "end",
     ""},
    {"TutorialTargetOperations",
     "local p = Voru.Core.AI.TutorialEightBallAI.New(nil, nil, nil, nil, nil, {x = 0, y = 0, z = 0}, nil) "
     "p:Init(true, Voru.Core.AI.AIParamModel.New()) p:SetTargetPockets(2) p:SetTargets(true) p:SetTargets(1, 2) "
     "p:RemoveTargets(3) assert(p:GetAutoAimResult() ~= nil)",
     ""},
    {"MissingArguments", "Voru.Core.AI.EightBallAI.New(nil)", "New"},
};

class PlayerScript : public RuleTest::SnippetFixture {
protected:
    void SetUp() override {
        SnippetFixture::SetUp();
        Voru::Core::AI::AIBindings::Register(*state);
        Voru::Core::AI::AIPlayersBindings::Register(*state);
    }
};

} // namespace

TEST_P(PlayerScript, Snippet) {
    ExpectSnippet(GetParam());
}

INSTANTIATE_TEST_SUITE_P(AIPlayers, PlayerScript, testing::ValuesIn(kSnippets),
                         [](const testing::TestParamInfo<RuleTest::Snippet>& info) {
                             return std::string(info.param.name);
                         });
