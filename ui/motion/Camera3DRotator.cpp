/*
 * Places a knob at a scaled offset from the control's centre. Awake must run before Start, which
 * measures the RectTransform found there to get the radius that SetPointTargetingPosition
 * multiplies by.
 */
#include "ui/motion/Camera3DRotator.h"

#include "platform/engine/Transform.h"

void Camera3DRotator::Awake() {
    rectTransform = GetComponent<Engine::RectTransform>();
}

void Camera3DRotator::Start() {
    Engine::RectTransform* area = rectTransform.Get();
    Engine::RectTransform* knob = point.Get();
    // Half the width difference keeps a knob at full radius inside the area: widths 200 and 50
    // give 75. If either rect is absent, the authored radius stays.
    if (area && knob)
        radius = (area->sizeDelta.x - knob->sizeDelta.x) / 2.0f;
}

void Camera3DRotator::OnEnable() {
    if (Engine::RectTransform* knob = point.Get())
        localPosition = knob->transform().localPosition();
}

void Camera3DRotator::Resset() {
    if (Engine::RectTransform* knob = point.Get())
        knob->transform().SetLocalPosition({});
    canControl = true;
}

void Camera3DRotator::SetPointTargetingPosition(Engine::float2 n) {
    if (Engine::RectTransform* knob = point.Get())
        knob->transform().SetLocalPosition({n.x * radius, n.y * radius, 0.0f});
}
