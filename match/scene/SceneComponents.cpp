// The small components of the table scene and its interface.

#include <string>

#include "match/scene/BallsUIManager.h"
#include "match/scene/ChangeTableCloth.h"
#include "match/scene/Cue3DSet.h"
#include "match/scene/DisableInMode.h"
#include "match/scene/InPocketTimeController.h"
#include "match/scene/SetLayer.h"
#include "match/scene/ShotSlider.h"
#include "match/scene/Targeting2DManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Transform.h"

using Engine::float2;
using Engine::float3;

void DisableInMode::Awake() {
    gameObject()->SetActive(thisInMode == curDesignMode);
}

void Targeting2DManager::Awake() {
    rectTransform = GetComponent<Engine::RectTransform>();
}

// Half the width difference is the distance the point can travel with its edge still inside the
// pad: a pad of 200 and a point of 40 give 80. It relies on Awake having fetched the pad, and it
// is measured once.
void Targeting2DManager::Start() {
    if (rectTransform && point)
        radius = (rectTransform->sizeDelta.x - point->sizeDelta.x) / 2;
}

void Targeting2DManager::OnEnable() {
    if (point)
        localPosition = point->transform().localPosition();
}

// The input is a fraction of the radius: 0.5 along x with a radius of 80 puts the point at 40.
// Nothing is clamped here, so the caller keeps the length within 1.
void Targeting2DManager::SetPointTargetingPosition(float3 normalizedPosition) {
    if (point)
        point->transform().SetLocalPosition(normalizedPosition * radius);
}

void Targeting2DManager::Resset() {
    if (point)
        point->transform().SetLocalPosition({});
    localPosition = {};
}

void Targeting2DManager::OnPointerDown(const Engine::PointerEventData& /*data*/) {
    canControl = true;
    Engine::RectTransform* pad = rectTransform.Get();
    if (!pad)
        return;
    pad->anchorMin = {0.5f, 0.5f};
    pad->anchorMax = {0.5f, 0.5f};
    pad->SetAnchoredPosition({0, -400, 0});
    pad->SetOffsetMin({32.5f, -367.5f});
    pad->SetOffsetMax({-32.5f, -432.5f});
    // Assigned after the offsets so that this size is the one that stays; the offsets alone differ
    // by -32.5 - 32.5 = -65 on both axes.
    pad->sizeDelta = {65, 65};
    pad->transform().SetLocalScale({8, 8, 8});
}

// The image shows the opposite of the slider: a value of 0.25 fills 0.75 of it.
void ShotSlider::Update() {
    if (shotSlider && cueSliderImage)
        cueSliderImage->SetFillAmount(1 - shotSlider->value());
}

void ChangeTableCloth::Start() {
    Engine::GameObject* table = Engine::GameObject::Find("Arena_table_ZB");
    if (!table) {
        gameObject()->SetActive(false);
        return;
    }
    tableMesh = table->GetComponent<Engine::MeshRenderer>();
    Engine::Dropdown* list = dropdown.Get();
    if (!list)
        return;
    const std::string prefix = ClothPrefix;
    std::vector<Engine::Dropdown::OptionData> options;
    for (const Engine::Material& m : tableClothList) {
        std::string text = m.name;
        // Removes the prefix wherever it occurs, so "mat_Arena_tableZB_Blue" is listed as "Blue".
        // The change handler puts it back once at the front, so a material can be chosen only if
        // its name begins with the prefix and holds it once.
        for (size_t at; (at = text.find(prefix)) != std::string::npos;)
            text.erase(at, prefix.size());
        options.push_back({text});
    }
    list->AddOptions(options);
    // Subscribed before the initial value is set, so that a change raised by SetValue finds the
    // handler in place. Index 4 is the fifth option.
    handler_ = list->onValueChanged.Subscribe([this](int v) { OnValueChangeToCloth(v); });
    list->SetValue(4);
}

// The cloth is found by caption, not by index. A caption without a match leaves the table as it
// is, and among equal names the last one wins.
void ChangeTableCloth::OnValueChangeToCloth(int /*value*/) {
    Engine::MeshRenderer* mesh = tableMesh.Get();
    Engine::Dropdown* list = dropdown.Get();
    if (!mesh || !list)
        return;
    const std::string wanted = ClothPrefix + list->captionText();
    for (const Engine::Material& m : tableClothList)
        if (m.name == wanted)
            mesh->material() = m;
}

// The handler captures this component, so it must be removed before the component goes. A token of
// 0 means that Start never subscribed.
void ChangeTableCloth::OnDestroy() {
    if (Engine::Dropdown* list = dropdown.Get(); list && handler_)
        list->onValueChanged.Unsubscribe(handler_);
    handler_ = 0;
}

void SetLayer::Start() {
    gameObject()->layer = Engine::LayerMask::NameToLayer("Water");
}

void Cue3DSet::Set() {
    Engine::GameObject* cue = Engine::GameObject::Find("Cue3D");
    if (!cue)
        return;
    gameObject()->SetName("Cue3DObject");
    transform().SetParent(&cue->transform());
    // Local values are relative to the parent, so they are cleared only after the model has been
    // attached; that puts it exactly on the cue's origin and orientation.
    transform().SetLocalPosition({});
    transform().SetLocalRotation({});
}

// Call it while no drop is running: during one, the current step is the fine 0.005, which would
// then be kept as the normal step.
void InPocketTimeController::Init() {
    originalFixedDeltaTime = Engine::PhysicsWorld::fixedDeltaTime();
    initialised_ = true;
}

void InPocketTimeController::AddCount() {
    // Without Init the step to come back to is the one before the first drop.
    if (!initialised_)
        Init();
    ++useCount;
    Engine::PhysicsWorld::SetFixedDeltaTime(targetFixedDeltaTime);
}

// With two overlapping drops the count goes 2, 1, 0 and the normal step returns only at the last.
// A surplus call is ignored, which keeps the count from going negative.
void InPocketTimeController::MinusCount() {
    if (useCount <= 0)
        return;
    if (--useCount == 0)
        Engine::PhysicsWorld::SetFixedDeltaTime(originalFixedDeltaTime);
}

// Ends all drops at once, whatever the count. At 0 it returns early and leaves the physics step
// untouched.
void InPocketTimeController::ClearCount() {
    if (useCount <= 0)
        return;
    useCount = 0;
    Engine::PhysicsWorld::SetFixedDeltaTime(originalFixedDeltaTime);
}
