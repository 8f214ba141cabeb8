#pragma once

// The power slider: its fill image shows the power left, 1 - the slider's value.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"

class ShotSlider : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> shotSlider;
    Engine::Ref<Engine::Image> cueSliderImage;

protected:
    void Update() override;
};
