/*
 * Keeps an on/off state, stored before listeners hear of a change; setting the same value raises
 * nothing, and copies start without the original's listeners.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Engine {

class Toggle : public Component {
public:
    Toggle() = default;
    Toggle(const Toggle& other) : Component(other), isOn_(other.isOn_) {}
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) {
        if (on == isOn_)
            return;
        isOn_ = on;
        onValueChanged.Invoke(on);
    }
    Event<bool> onValueChanged;

private:
    bool isOn_ = false;
};

} // namespace Engine
