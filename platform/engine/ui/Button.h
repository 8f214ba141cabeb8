#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Engine {

class Button : public Component {
public:
    Button() = default;
    Button(const Button& other) : Component(other), interactable(other.interactable) {}
    bool interactable = true;
    Event<> onClick;
    // A press on the button: onClick when it is interactable, active and enabled.
    void Click() {
        if (interactable && isActiveAndEnabled())
            onClick.Invoke();
    }
};

} // namespace Engine
