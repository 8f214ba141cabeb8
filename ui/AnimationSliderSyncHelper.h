#pragma once

// Moves a slider from startValue to endValue as the keyed percentage (value, 0–100)
// runs from 0 to 100.

#include "platform/engine/ui/Slider.h"
#include "ui/AnimationSyncBaseHelper.h"

class AnimationSliderSyncHelper : public AnimationSyncBaseHelper {
public:
    float value = 0.0f;
    float startValue = 0.0f;
    float endValue = 1.0f;
    Engine::Ref<Engine::Slider> target; // none: the slider on this object

    void OnUpdate() override;
};
