/*
 * Each time Effect changes, writes a fixed set of interpolated floats to whichever of the three
 * materials are set; an unchanged value costs one comparison.
 */
#include "ui/effects/EffectLerp.h"

#include <algorithm>

namespace {
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
} // namespace

void EffectLerp::Update() {
    if (Effect == _effect)
        return;
    _effect = Effect;
    // Clamped after the raw value is stored. At t = 0.5, Scale becomes 0.24 + 9.76 × 0.5 = 5.12.
    const float t = std::clamp(Effect, 0.0f, 1.0f);
    if (ReflectiveLayer) {
        ReflectiveLayer->SetFloat("Scale", Lerp(0.24f, 10.0f, t));
        ReflectiveLayer->SetFloat("CubeMapLod", Lerp(1.0f, 5.0f, t));
        ReflectiveLayer->SetFloat("Alpha", Lerp(0.24f, 0.03f, t));
    }
    if (Ball) {
        Ball->SetFloat("FresnelPower", Lerp(3.0f, 0.8f, t));
        Ball->SetFloat("Strength", Lerp(1.5f, 1.2f, t));
    }
    if (WhiteBall) {
        WhiteBall->SetFloat("FresnelPower", Lerp(3.0f, 0.8f, t));
        WhiteBall->SetFloat("Strength", Lerp(1.3f, 1.2f, t));
    }
}
