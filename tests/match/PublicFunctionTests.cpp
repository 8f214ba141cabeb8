/*
 * Checks the static helpers that turn physics positions and world directions into one another's
 * space, hand out materials and measure text, and then the ball counts for each rule type. The
 * space helpers depend on the current GameManager, so their tests reset the runtime, check the
 * fallback values without a root, add a root and check again, and reset once more at the end. The
 * ball counts depend on a static rule type, which their test saves and restores.
 */
#include <gtest/gtest.h>

#include <utility>

#include "match/BallDataHelper.h"
#include "match/GameManager.h"
#include "match/PublicFunction.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Text.h"
#include "rules/PlayModeController.h"

namespace {

using P = Voru::Core::Physics::PhysicsStaticParams;

TEST(PublicFunction, RootScaleAndBallOffsetWithAndWithoutASceneRoot) {
    // A root left by another test would hide the fallback values, so the runtime is emptied first.
    Engine::Runtime::Reset();
    ASSERT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(PublicFunction::GetRootScale(), 1.0f);
    EXPECT_EQ(PublicFunction::GetBallPhysicsPosOffset(), (Engine::float3{0.0f, P::BallRadius, 0.0f}));

    auto* root = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    ASSERT_EQ(GameManager::Instance(), root);
    // Only x differs from 1, so a result of 2 shows that the root's scale is taken from x.
    root->transform().SetLocalScale(Engine::float3{2.0f, 1.0f, 1.0f});
    root->RootPos = Engine::float3{0.5f, -1.0f, 3.0f};
    EXPECT_EQ(PublicFunction::GetRootScale(), 2.0f);
    // The offset is the root's RootPos with one ball radius added on y, so that a physics height
    // of 0 puts the ball's centre a radius above the root.
    EXPECT_EQ(PublicFunction::GetBallPhysicsPosOffset(), (Engine::float3{0.5f, -1.0f + P::BallRadius, 3.0f}));
    Engine::Runtime::Reset();
}

TEST(PublicFunction, PhysicsToWorldAndRootSpaceDirections) {
    Engine::Runtime::Reset();
    // With no root the position only rises by the ball radius, and a direction comes back as it
    // went in.
    const Engine::float3 p{0.25f, 0.0f, -0.5f};
    EXPECT_EQ(PublicFunction::GetRootTransform(), nullptr);
    EXPECT_EQ(PublicFunction::GetRootFoward(), (Engine::float3{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(PublicFunction::RootPosFromWorldPos(p), p);
    EXPECT_EQ(PublicFunction::GetBallWorldPosByPhysicsPos(p), (Engine::float3{0.25f, P::BallRadius, -0.5f}));

    auto* root = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    root->RootPos = Engine::float3{1.0f, 2.0f, 3.0f};
    root->transform().SetLocalScale(Engine::float3{2.0f, 2.0f, 2.0f});
    EXPECT_EQ(PublicFunction::GetRootTransform(), &root->transform());
    EXPECT_EQ(PublicFunction::GetRootFoward(), (Engine::float3{0.0f, 0.0f, 1.0f}));
    // A direction: the root's position plays no part, its scale does.
    EXPECT_EQ(PublicFunction::RootPosFromWorldPos(Engine::float3{2.0f, 4.0f, -2.0f}),
              (Engine::float3{1.0f, 2.0f, -1.0f}));
    // Each axis adds RootPos to the physics position: 1 + 0.25 = 1.25, 2 + 0 + radius, and 3 - 0.5
    // = 2.5. The root's scale of 2 is not applied here, unlike in the direction above, where 2
    // becomes 1.
    EXPECT_EQ(PublicFunction::GetBallWorldPosByPhysicsPos(p), (Engine::float3{1.25f, 2.0f + P::BallRadius, 2.5f}));
    Engine::Runtime::Reset();
}

// Setting and getting go through the shared material, so two renderers hold the same object until
// one of them asks for its own. A null renderer or a null material is ignored, and the earlier
// assignment stays.
TEST(PublicFunction, MaterialsAreTheRenderersSharedOnes) {
    Engine::MeshRenderer a;
    Engine::MeshRenderer b;
    auto shared = std::make_shared<Engine::Material>("felt");
    PublicFunction::SetMaterial(&a, shared);
    PublicFunction::SetMaterial(&b, shared);
    PublicFunction::SetMaterial(&b, nullptr); // nothing
    PublicFunction::SetMaterial(nullptr, shared);
    EXPECT_EQ(PublicFunction::GetMaterial(&a), shared);
    EXPECT_EQ(PublicFunction::GetMaterial(&b), shared);
    EXPECT_EQ(PublicFunction::GetMaterial(nullptr), nullptr);
    a.material().SetFloat("Gloss", 1.0f); // a's own copy from now on
    EXPECT_NE(PublicFunction::GetMaterial(&a), shared);
    // The write went to the copy, so the material that the other renderer still uses has not
    // gained the value.
    EXPECT_FALSE(shared->HasFloat("Gloss"));
    EXPECT_EQ(PublicFunction::GetMaterial(&a)->name, "felt (Instance)");
}

// A text's width: the advances of its characters at the text's size and style, summed
// (a multi-byte character once); nothing without a text or a font.
TEST(PublicFunction, StringLengthInTextSumsTheFontsAdvances) {
    using Engine::Font;
    using Engine::FontStyle;
    Engine::GameObject* go = Engine::GameObject::Create("Label");
    Engine::Text* text = go->AddComponent<Engine::Text>();
    EXPECT_EQ(PublicFunction::GetStringLengthInText(nullptr, "abc"), 0);
    // The component exists but its font is not set yet, which gives a width of 0.
    EXPECT_EQ(PublicFunction::GetStringLengthInText(text, "abc"), 0);
    text->font = std::make_shared<Font>();
    text->fontSize = 30;
    text->fontStyle = FontStyle::Bold;
    // The last character takes two bytes in the string below but is one code point, so three
    // advances are expected; a sum over bytes would have four terms.
    const int expected = Font::Advance(U'O', 30, FontStyle::Bold) + Font::Advance(U'k', 30, FontStyle::Bold) +
                         Font::Advance(U'\u00e9', 30, FontStyle::Bold);
    EXPECT_EQ(PublicFunction::GetStringLengthInText(text, "Ok\xc3\xa9"), expected);
    EXPECT_EQ(PublicFunction::GetStringLengthInText(text, ""), 0);
    Engine::Object::DestroyImmediate(go);
}

TEST(BallDataHelper, CommonAndBarrierBallCountsByRuleType) {
    using Voru::Core::Rule::RuleType;
    // The rule type is static. The checks in the loop do not stop the test on failure, so the line
    // that restores it is still reached.
    const auto saved = Voru::Core::Rule::PlayModeController::ruleType;
    const std::pair<RuleType, int> cases[] = {
        {RuleType::EightBall, 16},     {RuleType::NineBall, 10},       {RuleType::TenBall, 11},
        {RuleType::StarChallenge, 11}, {RuleType::DailyChallenge, 16}, {RuleType::LuckyBoomChallenge, 16},
    };
    // The counts include the cue ball, as in nine-ball with 9 + 1 = 10. No rule type listed here
    // has barrier balls.
    for (const auto& [rule, count] : cases) {
        Voru::Core::Rule::PlayModeController::ruleType = rule;
        EXPECT_EQ(BallDataHelper::GetCommonBallCount(), count) << static_cast<int>(rule);
        EXPECT_EQ(BallDataHelper::GetBarrierBallCount(), 0);
    }
    Voru::Core::Rule::PlayModeController::ruleType = saved;
}

} // namespace
