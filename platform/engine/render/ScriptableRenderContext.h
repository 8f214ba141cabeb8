#pragma once

// The render context of one camera render. Headless it keeps what it was asked: the
// commands of every buffer executed (in order), the temporary textures those commands
// hold at the moment, the global values they set, and the camera renders requested.

#include <map>
#include <vector>

#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/DrawingSettings.h"
#include "platform/engine/render/FilteringSettings.h"

namespace Engine {

class Camera;
class Renderer;
struct RenderingData;

// A camera render with the render state it ran under.
struct CameraRender {
    const Camera* camera = nullptr;
    bool invertCulling = false;
    bool fog = false;
    int maximumLODLevel = 0;
    float lodBias = 1.0f;
};

// A draw of renderers: how, which were asked for, the target it drew into and the
// renderers it took.
struct RendererDraw {
    DrawingSettings drawing;
    FilteringSettings filtering;
    RenderTargetIdentifier target;
    std::vector<const Renderer*> renderers;
};

class ScriptableRenderContext {
public:
    // Copies the buffer's commands (the buffer may be cleared and reused afterwards).
    void ExecuteCommandBuffer(const CommandBuffer& buffer);

    // Draws the camera's visible renderers that the filter accepts, into the current target.
    void DrawRenderers(const RenderingData& data, const DrawingSettings& drawing, const FilteringSettings& filtering);

    std::vector<RenderCommand> executed;
    // Temporary textures held now, by property id.
    std::map<int, RenderTextureDescriptor> temporaries;
    // Every temporary texture asked for, in order.
    std::vector<RenderCommand> allocations;
    std::map<int, RenderTargetIdentifier> globalTextures;
    std::map<int, float4> globalVectors; // floats in x
    std::vector<CameraRender> cameraRenders;
    std::vector<RendererDraw> draws;
    // The target set last (by a command or a pass's configured target).
    RenderTargetIdentifier currentTarget = RenderTargetIdentifier::CameraTarget();
    // Temporaries released that were not held, and held ones asked for again.
    int unbalanced = 0;
};

} // namespace Engine
