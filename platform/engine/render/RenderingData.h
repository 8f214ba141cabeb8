#pragma once

// What the pipeline hands the passes of one camera render.

#include <vector>

#include "platform/engine/render/DrawingSettings.h"
#include "platform/engine/render/RenderTexture.h"

namespace Engine {

class Camera;
class Renderer;

struct CameraData {
    Camera* camera = nullptr;
    // The camera target's description (pixel size after render scale).
    RenderTextureDescriptor cameraTargetDescriptor;
    int defaultOpaqueSortFlags = SortingCriteria::CommonOpaque;
};

struct RenderingData {
    CameraData cameraData;
    // The camera's culling results: the renderers it sees, in scene order.
    std::vector<Renderer*> visibleRenderers;
};

} // namespace Engine
