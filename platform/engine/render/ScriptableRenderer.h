#pragma once

// A renderer: its features (owned) and, during a camera render, the passes they enqueued.
// Render runs one camera: each active feature adds its passes, the passes are ordered by
// event (stable), each is set up and configured (its commands executed) and executed, then
// every pass is cleaned up. Pooled command buffers go back to the pool also when a pass
// throws; the failure is passed on.

#include <memory>
#include <vector>

#include "platform/engine/render/RenderTargetIdentifier.h"
#include "platform/engine/render/ScriptableRenderPass.h"
#include "platform/engine/render/ScriptableRendererFeature.h"

namespace Engine {

class ScriptableRenderer {
public:
    std::vector<std::unique_ptr<ScriptableRendererFeature>> features;

    void EnqueuePass(ScriptableRenderPass* pass) { activePasses_.push_back(pass); }
    const std::vector<ScriptableRenderPass*>& activePasses() const { return activePasses_; }
    // The renderer's colour texture of the camera ("_CameraColorTexture"), apart from the
    // camera's own target.
    RenderTargetIdentifier cameraColorTarget() const;

    void Render(ScriptableRenderContext& context, RenderingData& data);

private:
    std::vector<ScriptableRenderPass*> activePasses_;
};

} // namespace Engine
