#pragma once

// The scriptable render pipeline: its asset (settings shared by every camera), the asset in
// use (the quality settings' one when set, else the graphics settings'), and the render of
// one extra camera on request.

#include <memory>
#include <string>

namespace Engine {

class Camera;
class ScriptableRenderContext;

class UniversalRenderPipelineAsset {
public:
    std::string name;
    // Factor from the camera's pixel size to the size rendered.
    float renderScale = 1.0f;
};

struct GraphicsSettings {
    static inline std::shared_ptr<UniversalRenderPipelineAsset> renderPipelineAsset;
};

struct UniversalRenderPipeline {
    // The asset in use; none when neither settings names one.
    static UniversalRenderPipelineAsset* asset();
    // Renders the camera alone now (recorded in the context with the current render state).
    static void RenderSingleCamera(ScriptableRenderContext& context, Camera& camera);
};

} // namespace Engine

namespace Engine::detail {
// Engine reset: temporary textures, pooled buffers, property globals, pipeline hooks and assets.
void ResetRendering();
} // namespace Engine::detail
