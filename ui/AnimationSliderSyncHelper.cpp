/*
 * Sets the slider by linear interpolation on each tick, without clamping the percentage.
 */
#include "ui/AnimationSliderSyncHelper.h"

void AnimationSliderSyncHelper::OnUpdate() {
    Engine::Slider* slider = target.InstanceID() != 0 ? target.Get() : GetComponent<Engine::Slider>();
    if (slider)
        slider->SetValue(startValue + value * (endValue - startValue) / 100.0f);
}
