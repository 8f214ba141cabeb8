#include "match/PublicFunction.h"

#include "match/GameManager.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/Transform.h"

float PublicFunction::GetRootScale() {
    const GameManager* root = GameManager::Instance();
    return root != nullptr ? root->transform().localScale().x : 1.0f;
}

Engine::float3 PublicFunction::GetRootPosition() {
    const GameManager* root = GameManager::Instance();
    return root != nullptr ? root->RootPos : Engine::float3{};
}

Engine::float3 PublicFunction::GetBallHeightPos() {
    return Engine::float3{0.0f, Voru::Core::Physics::PhysicsStaticParams::BallRadius, 0.0f};
}

Engine::float3 PublicFunction::GetBallPhysicsPosOffset() {
    return GetRootPosition() + GetBallHeightPos();
}
