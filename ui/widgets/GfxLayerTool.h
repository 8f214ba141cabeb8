#pragma once

// Shifts the sorting order of every effect renderer below it (recorded when created):
// SetGfxLayer adds to the current orders (calls add up), ResetToDefaultLayer restores them.

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"

class GfxLayerTool : public Engine::Component {
public:
    GfxLayerTool() = default;
    // A copy records its own renderers when created.
    GfxLayerTool(const GfxLayerTool& other) : Component(other) {}

    std::vector<Engine::Ref<Engine::Renderer>> particles;
    std::vector<int> defaultLayers;

    // Orders stop at the ends of int's range.
    void SetGfxLayer(int add) {
        for (const auto& r : particles)
            if (Engine::Renderer* p = r.Get())
                p->sortingOrder = static_cast<int>(std::clamp<long long>(static_cast<long long>(p->sortingOrder) + add,
                                                                         std::numeric_limits<int>::min(),
                                                                         std::numeric_limits<int>::max()));
    }
    void ResetToDefaultLayer() {
        for (size_t i = 0; i < particles.size() && i < defaultLayers.size(); ++i)
            if (Engine::Renderer* p = particles[i].Get())
                p->sortingOrder = defaultLayers[i];
    }

protected:
    void Awake() override {
        for (Engine::Renderer* r : gameObject()->GetComponentsInChildren<Engine::Renderer>()) {
            particles.emplace_back(r);
            defaultLayers.push_back(r->sortingOrder);
        }
    }
};
