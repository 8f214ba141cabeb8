#pragma once

// Re-renders the reflection probes below it every freshCount-th frame instead of every
// frame: on frames whose frame count is a multiple of freshCount (-1: every frame).

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ReflectionProbe.h"

class FreshProbe : public Engine::Component {
public:
    // Filled at start: the active probes of the object and its descendants.
    std::vector<Engine::Ref<Engine::ReflectionProbe>> probes;
    // 0 would divide by zero: such a component renders nothing.
    int freshCount = 60;
    // Culling mask given to every probe.
    int layerMask = 0;

protected:
    void Start() override;
    void Update() override;
};
