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

// What a pass clears of its target before it runs (flags).
struct ClearFlag {
    enum : int { None = 0, Color = 1, Depth = 2, Stencil = 4, All = Color | Depth | Stencil };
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

    // The target the pass renders into (none: the camera's) and what is cleared of it;
    // kept from Configure until the pass configures again.
    void ConfigureTarget(RenderTargetIdentifier target) { colorAttachment_ = target; }
    void ConfigureClear(int clearFlag, float4 clearColor) {
        clearFlag_ = clearFlag;
        clearColor_ = clearColor;
    }
    RenderTargetIdentifier colorAttachment() const { return colorAttachment_; }
    int clearFlag() const { return clearFlag_; }
    float4 clearColor() const { return clearColor_; }

private:
    int input_ = ScriptableRenderPassInput::None;
    RenderTargetIdentifier colorAttachment_;
    int clearFlag_ = ClearFlag::None;
    float4 clearColor_{};
};

} // namespace Engine
