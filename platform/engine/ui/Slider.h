#pragma once

// A slider control: a value between minValue and maxValue (0 and 1 unless set),
// clamped, with a change event.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Engine {

class Slider : public Component {
public:
    Slider() = default;
    Slider(const Slider& other)
        : Component(other), minValue(other.minValue), maxValue(other.maxValue), value_(other.value_) {}

    float minValue = 0.0f;
    float maxValue = 1.0f;

    float value() const { return value_; }
    void SetValue(float v) {
        v = v < minValue ? minValue : (v > maxValue ? maxValue : v);
        if (v == value_)
            return;
        value_ = v;
        onValueChanged.Invoke(v);
    }
    Event<float> onValueChanged;

private:
    float value_ = 0.0f;
};

} // namespace Engine
