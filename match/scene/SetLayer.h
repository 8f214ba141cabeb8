#pragma once

// Moves its object to the "Water" layer at start.

#include "platform/engine/Component.h"

class SetLayer : public Engine::Component {
protected:
    void Start() override;
};
