#pragma once

// Puts the UI camera on top of a scene camera: when created on an object with a
// camera, appends the UI manager's UI camera to that camera's overlay stack.

#include "platform/engine/Component.h"

class SetUICameraInStack : public Engine::Component {
protected:
    void Awake() override;
};
