#pragma once

// The 2D aiming pad: the dot (point) inside the pad shows where the cue tip meets the
// cue ball; radius is the dot's travel.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/math/Math.h"

class Targeting2DManager : public Engine::Component, public Engine::IPointerDownHandler {
public:
    Engine::Ref<Engine::RectTransform> point;
    Engine::Ref<Engine::RectTransform> rectTransform;
    float radius = 0;
    float currentRadius = 0;
    Engine::float3 localPosition{};
    Engine::float3 checkLocalPosition{};
    bool canControl = false;

    // The dot at normalizedPosition × radius.
    void SetPointTargetingPosition(Engine::float3 normalizedPosition);
    // The dot back at the pad's centre.
    void Resset();
    void SetCuePosition(Engine::float3 /*normalizedPosition*/) {}
    // The pad takes control and opens large at the bottom of the screen.
    void OnPointerDown(const Engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
};
