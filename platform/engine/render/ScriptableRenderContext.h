#pragma once

// The render context of one camera render. Headless it keeps what it was asked: the
// commands of every buffer executed (in order), the temporary textures those commands
// hold at the moment, the global values they set, and the camera renders requested.

#include <map>
#include <vector>

#include "platform/engine/render/CommandBuffer.h"

namespace Engine {

class Camera;

// A camera render with the render state it ran under.
struct CameraRender {
    const Camera* camera = nullptr;
    bool invertCulling = false;
    bool fog = false;
    int maximumLODLevel = 0;
    float lodBias = 1.0f;
};

class ScriptableRenderContext {
public:
    // Copies the buffer's commands (the buffer may be cleared and reused afterwards).
    void ExecuteCommandBuffer(const CommandBuffer& buffer);

    std::vector<RenderCommand> executed;
    // Temporary textures held now, by property id.
    std::map<int, RenderTextureDescriptor> temporaries;
    // Every temporary texture asked for, in order.
    std::vector<RenderCommand> allocations;
    std::map<int, RenderTargetIdentifier> globalTextures;
    std::map<int, float4> globalVectors; // floats in x
    std::vector<CameraRender> cameraRenders;
    // Temporaries released that were not held, and held ones asked for again.
    int unbalanced = 0;
};

} // namespace Engine
