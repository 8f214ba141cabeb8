#pragma once

// The pipeline's per-camera settings, a component beside the camera.

#include "platform/engine/Component.h"

namespace Engine {

class UniversalAdditionalCameraData : public Component {
public:
    UniversalAdditionalCameraData() = default;
    UniversalAdditionalCameraData(const UniversalAdditionalCameraData&) = default;
    bool requiresDepthTexture = false;
    bool requiresColorTexture = false;
    bool renderShadows = true;
    // Index of the pipeline renderer the camera uses (-1: the default one).
    int rendererIndex = -1;
    void SetRenderer(int index) { rendererIndex = index; }
};

} // namespace Engine
