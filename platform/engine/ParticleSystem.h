#pragma once

#include "platform/engine/Component.h"

namespace Engine {

// A particle effect; the game changes its main module's gravity modifier.
class ParticleSystem : public Component {
public:
    float gravityModifier = 0.0f;
};

} // namespace Engine
