#include <gtest/gtest.h>

#include "match/GameManager.h"
#include "match/PublicFunction.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace {

using P = Voru::Core::Physics::PhysicsStaticParams;

TEST(PublicFunction, RootScaleAndBallOffsetWithAndWithoutASceneRoot) {
    Engine::Runtime::Reset();
    ASSERT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(PublicFunction::GetRootScale(), 1.0f);
    EXPECT_EQ(PublicFunction::GetBallPhysicsPosOffset(), (Engine::float3{0.0f, P::BallRadius, 0.0f}));

    auto* root = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    ASSERT_EQ(GameManager::Instance(), root);
    root->transform().SetLocalScale(Engine::float3{2.0f, 1.0f, 1.0f});
    root->RootPos = Engine::float3{0.5f, -1.0f, 3.0f};
    EXPECT_EQ(PublicFunction::GetRootScale(), 2.0f);
    EXPECT_EQ(PublicFunction::GetBallPhysicsPosOffset(), (Engine::float3{0.5f, -1.0f + P::BallRadius, 3.0f}));
    Engine::Runtime::Reset();
}

} // namespace
