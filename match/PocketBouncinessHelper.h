#pragma once

// Gives its collider's surface the pocket bounciness of the physics constants at start.

#include "platform/engine/Component.h"

class PocketBouncinessHelper : public Engine::Component {
protected:
    void Start() override;
};
