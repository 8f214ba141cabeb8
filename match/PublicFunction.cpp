#include "match/PublicFunction.h"

#include "match/GameManager.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/Renderer.h"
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

Engine::float3 PublicFunction::GetBallWorldPosByPhysicsPos(Engine::float3 p) {
    return p + GetRootPosition() + GetBallHeightPos();
}

Engine::Transform* PublicFunction::GetRootTransform() {
    GameManager* root = GameManager::Instance();
    return root != nullptr ? &root->transform() : nullptr;
}

Engine::float3 PublicFunction::GetRootFoward() {
    const Engine::Transform* t = GetRootTransform();
    return t != nullptr ? t->forward() : Engine::float3{0.0f, 0.0f, 1.0f};
}

Engine::float3 PublicFunction::RootPosFromWorldPos(Engine::float3 v) {
    const Engine::Transform* t = GetRootTransform();
    return t != nullptr ? t->InverseTransformVector(v) : v;
}

std::shared_ptr<Engine::Material> PublicFunction::GetMaterial(const Engine::Renderer* renderer) {
    return renderer != nullptr ? renderer->sharedMaterial() : nullptr;
}

void PublicFunction::SetMaterial(Engine::Renderer* renderer, std::shared_ptr<Engine::Material> material) {
    if (renderer != nullptr && material != nullptr) {
        renderer->SetSharedMaterial(std::move(material));
    }
}
