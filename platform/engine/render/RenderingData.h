#pragma once

// What the pipeline hands the passes of one camera render.

#include "platform/engine/render/RenderTexture.h"

namespace Engine {

class Camera;

struct CameraData {
    Camera* camera = nullptr;
    // The camera target's description (pixel size after render scale).
    RenderTextureDescriptor cameraTargetDescriptor;
};

struct RenderingData {
    CameraData cameraData;
};

} // namespace Engine
