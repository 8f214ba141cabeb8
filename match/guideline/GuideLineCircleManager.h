#pragma once

#include <vector>

#include "platform/engine/Component.h"

// A fixed set of circle markers made from one template under this object.
class GuideLineCircleManager : public Engine::Component {
public:
    Engine::GameObject* circlePrefab = nullptr;
    std::vector<Engine::Ref<Engine::GameObject>> circleInstances;
    int circleCount = 0; // not read
    int maxCount = 10;
    static inline GuideLineCircleManager* instance = nullptr; // not set here

    // Makes maxCount circles from the template (none without one).
    void Init();
    // Deactivates every circle still alive.
    void Reset();
};
