#pragma once

// Blends the table's reflective layer and the ball materials by one value, Effect in 0..1
// (clamped): each property runs linearly between its values at 0 and at 1.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

class EffectLerp : public Engine::Component {
public:
    EffectLerp() = default;
    EffectLerp(const EffectLerp&) = default;

    float Effect = 0.0f;
    std::shared_ptr<Engine::Material> ReflectiveLayer;
    std::shared_ptr<Engine::Material> Ball;
    std::shared_ptr<Engine::Material> WhiteBall;

protected:
    void Update() override;

private:
    // Last applied; -1 before the first.
    float _effect = -1.0f;
};
