/*
 * Answers where the table root stands and switches the glow and bloom effects of the table. The
 * root lookups ask GameManager::Instance() on each call and fall back to neutral values without
 * one, so they can be used outside a match scene. The effect functions share the static references
 * of the class, switch the state at once and leave switching off to a delayed call.
 */
#include "match/PublicFunction.h"

#include <algorithm>
#include <limits>

#include "match/GameManager.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/Text.h"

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

// A pure shift, in which the root's rotation and scale play no part. With the root at (1, 0, 2)
// and a radius of 0.03, the physics position (0.5, 0, 0) becomes (1.5, 0.03, 2).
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

namespace {

bool MatchRunning() {
    const GameManager* root = GameManager::Instance();
    return root != nullptr && root->game != nullptr;
}

Engine::Camera* RenderData() {
    // The camera found is kept in CameraData, so one set by the scripts wins and the main camera
    // is looked up just while the reference is empty.
    if (!PublicFunction::CameraData) {
        PublicFunction::CameraData = Engine::Camera::main();
    }
    return PublicFunction::CameraData.Get();
}

void SetGlow(const Engine::Ref<Engine::Animation>& glow, bool on) {
    if (Engine::Animation* a = glow.Get(); a != nullptr && a->gameObject() != nullptr) {
        a->gameObject()->SetActive(on);
    }
}

// The parts are switched independently: a missing volume or camera does not keep the others from
// changing.
void SetBloom(bool on) {
    Engine::RenderSettings::hdr = on;
    if (Engine::GameObject* volume = PublicFunction::GlobalVolume.Get()) {
        volume->SetActive(on);
    }
    if (Engine::Camera* camera = RenderData()) {
        camera->renderPostProcessing = on;
    }
}

void SetTableGfx(bool on) {
    SetBloom(on);
    SetGlow(PublicFunction::TableGlow, on);
    SetGlow(PublicFunction::TableGlowOff, on);
}

// A call after seconds of game time (a tween of nothing).
void After(float seconds, std::function<void()> call) {
    Engine::Tweens::To([](float) {}, 0.0f, 1.0f, seconds).OnComplete(std::move(call));
}

} // namespace

int PublicFunction::GetStringLengthInText(const Engine::Text* text, const std::string& message) {
    if (text == nullptr || !text->font) {
        return 0;
    }
    Engine::Font& font = *text->font;
    // The request uses the same size and style as the lookups in the loop and has to come before
    // them, so that the font has the glyphs ready.
    font.RequestCharactersInTexture(message, text->fontSize, text->fontStyle);
    long long total = 0;
    for (char32_t ch : Engine::Font::CodePoints(message)) {
        Engine::CharacterInfo info;
        // A character the font cannot supply adds nothing to the width.
        if (font.GetCharacterInfo(ch, info, text->fontSize, text->fontStyle)) {
            total += info.advance;
        }
    }
    // The sum is kept in a wider type and capped here, so a huge text gives the largest int
    // instead of overflowing.
    return static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
}

void PublicFunction::SetInHoleTableGfx(bool enable, const std::string& animName) {
    if (!MatchRunning() || !TableGlow || !TableGlowOff || !GlobalVolume) {
        return;
    }
    if (!enable) {
        SetTableGfx(false);
        return;
    }
    SetTableGfx(true);
    if (!animName.empty()) {
        TableGlow->Play(animName);
    }
    // The delayed call captures nothing and reads the static references when it fires, so one that
    // has been cleared by then is skipped.
    After(1.3f, [] { SetTableGfx(false); });
}

void PublicFunction::SetBloomStatus(bool enable, float duration) {
    if (!MatchRunning() || !GlobalVolume) {
        return;
    }
    SetBloom(enable);
    // With a duration of 0 or less the bloom stays on until a later call turns it off.
    if (enable && duration > 0.0f) {
        After(duration, [] { SetBloom(false); });
    }
}
