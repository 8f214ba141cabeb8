#pragma once

// A circular on-screen knob: the knob (point) moves inside the control's own round area
// of the given radius. A press on the control hands control back (canControl off) until
// Resset.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/math/Math.h"

class Camera3DRotator : public Engine::Component, public Engine::IPointerDownHandler {
public:
    Camera3DRotator() = default;
    Camera3DRotator(const Camera3DRotator&) = default;

    Engine::Ref<Engine::RectTransform> point;
    Engine::Ref<Engine::RectTransform> rectTransform;
    float radius = 0.0f;
    // The knob's local position when the control was enabled.
    Engine::float3 localPosition{};
    bool canControl = false;
    float cameraRotateSpeed = 3.0f;
    // Stored with the control; kept as authored.
    float currentRadius = 0.0f;
    Engine::float3 checkLocalPosition{};
    Engine::float3 tableCameraCenter{};
    float yRotation = 0.0f;
    float zRotation = 0.0f;

    void SetCanControl(bool can) { canControl = can; }
    // Knob to the centre, control on.
    void Resset();
    // Knob at n × radius (n a normalised direction in the control's plane).
    void SetPointTargetingPosition(Engine::float2 n);
    void OnPointerDown(const Engine::PointerEventData&) override { canControl = false; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
};
