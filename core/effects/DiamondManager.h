#pragma once

#include "platform/engine/Component.h"

// Sets the gravity of the particle effect on its first child from its own height
// each time it is enabled: local y / 600 − 1.
class DiamondManager : public Engine::Component {
protected:
    void OnEnable() override;
};
