#pragma once

// One pass of a renderer: set up per camera, executed in the order of its event
// (ScriptableRenderer::Render), cleaned up after the camera.

#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/RenderingData.h"
#include "platform/engine/render/ScriptableRenderContext.h"

namespace Engine {

// When a pass runs; the values are the pipeline's event ordinals.
enum class RenderPassEvent {
    BeforeRendering = 0,
    BeforeRenderingShadows = 50,
    BeforeRenderingPrePasses = 150,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingSkybox = 350,
    AfterRenderingSkybox = 400,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

// What a pass reads of the camera (flags).
struct ScriptableRenderPassInput {
    enum : int { None = 0, Depth = 1, Normal = 2, Color = 4, Motion = 8 };
};

class ScriptableRenderPass {
public:
    virtual ~ScriptableRenderPass() = default;

    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;

    virtual void OnCameraSetup(CommandBuffer& /*cmd*/, RenderingData& /*data*/) {}
    virtual void Configure(CommandBuffer& /*cmd*/, const RenderTextureDescriptor& /*cameraTarget*/) {}
    virtual void Execute(ScriptableRenderContext& context, RenderingData& data) = 0;
    virtual void OnCameraCleanup(CommandBuffer& /*cmd*/) {}

    void ConfigureInput(int input) { input_ = input; }
    int input() const { return input_; }

private:
    int input_ = ScriptableRenderPassInput::None;
};

} // namespace Engine
