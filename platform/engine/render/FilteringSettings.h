#pragma once

// Which of a camera's visible renderers a draw takes: by their material's render queue,
// their object's layer and their rendering layers.

#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/render/RenderQueueRange.h"

namespace Engine {

struct FilteringSettings {
    FilteringSettings() = default;
    FilteringSettings(RenderQueueRange range, int layerMask_ = -1, unsigned renderingLayerMask_ = ~0u)
        : renderQueueRange(range), layerMask(layerMask_), renderingLayerMask(renderingLayerMask_) {}

    RenderQueueRange renderQueueRange = RenderQueueRange::all();
    int layerMask = -1;
    unsigned renderingLayerMask = ~0u;

    bool Accepts(const Renderer& r) const {
        const int layer = r.gameObject() ? r.gameObject()->layer : 0;
        const bool inLayer =
            layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) >> static_cast<unsigned>(layer) & 1u) != 0;
        return inLayer && (r.renderingLayerMask & renderingLayerMask) != 0 &&
               renderQueueRange.Contains(r.sharedMaterial()->renderQueue);
    }
};

} // namespace Engine
