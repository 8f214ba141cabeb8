#pragma once

// A renderer feature of the table scene: each camera frame it draws the table top and the
// balls into a mask with an override material, turns the mask into the edge texture the
// table and ball shaders read ("_EdgeTex"), blurs the camera image with a dual-offset
// (Kawase) blur, and runs a full-screen material over the camera image.

#include <memory>
#include <string>

#include "platform/engine/Material.h"
#include "platform/engine/render/FilteringSettings.h"
#include "platform/engine/render/RenderTargetIdentifier.h"
#include "platform/engine/render/ScriptableRenderPass.h"
#include "platform/engine/render/ScriptableRendererFeature.h"

struct MaskSetting {
    // The drawn queue range is [min of both, max of both].
    int ballQueueMin = 2000;
    int ballQueueMax = 3000;
    int ballLayer = 0;
    int deskTopLayer = 0;
    float edgeWidth = 1.0f;
    // Pass 0 draws the table top, pass 1 the balls, pass 2 finds the edges.
    std::shared_ptr<Engine::Material> overrideMat;
};

struct KawaseBlurSettings {
    Engine::RenderPassEvent renderPassEvent = Engine::RenderPassEvent::AfterRenderingTransparents;
    std::shared_ptr<Engine::Material> blurMaterial;
    int blurPasses = 1;
    // Divisor of the camera size for the blur textures.
    int downsample = 1;
    // Write the result back into the camera image instead of a global texture.
    bool copyToFramebuffer = false;
    std::string targetName = "_blurTexture";
};

struct BlitSettings {
    Engine::RenderPassEvent Event = Engine::RenderPassEvent::AfterRenderingOpaques;
    std::shared_ptr<Engine::Material> blitMaterial;
    // -1: all passes.
    int blitMaterialPassIndex = -1;
    float lerpRange = 1.0f;
};

class BallMask : public Engine::ScriptableRendererFeature {
public:
    class EdgeDetectPass : public Engine::ScriptableRenderPass {
    public:
        explicit EdgeDetectPass(const MaskSetting& setting);

        int maskId;
        int edgeId;
        std::string shaderTag = "UniversalForward";
        MaskSetting setting;
        Engine::FilteringSettings ballFilter;
        Engine::FilteringSettings tableFilter;

        void Configure(Engine::CommandBuffer& cmd, const Engine::RenderTextureDescriptor& cameraTarget) override;
        void Execute(Engine::ScriptableRenderContext& context, Engine::RenderingData& data) override;
    };

    class KawaseBlurPass : public Engine::ScriptableRenderPass {
    public:
        explicit KawaseBlurPass(std::string profilerTag);

        std::shared_ptr<Engine::Material> blurMaterial;
        int passes = 1;
        int downsample = 1;
        bool copyToFramebuffer = false;
        std::string targetName;
        std::string profilerTag;
        int tmpId1;
        int tmpId2;
        Engine::RenderTargetIdentifier tmpRT1;
        Engine::RenderTargetIdentifier tmpRT2;
        Engine::RenderTargetIdentifier source;

        void Setup(Engine::RenderTargetIdentifier source_) { source = source_; }
        void Configure(Engine::CommandBuffer& cmd, const Engine::RenderTextureDescriptor& cameraTarget) override;
        void Execute(Engine::ScriptableRenderContext& context, Engine::RenderingData& data) override;
    };

    class BlitPass : public Engine::ScriptableRenderPass {
    public:
        BlitPass(Engine::RenderPassEvent event, std::shared_ptr<Engine::Material> material, int passIndex,
                 std::string profilerTag);

        std::shared_ptr<Engine::Material> blitMaterial;
        int blitShaderPassIndex = -1;
        Engine::FilterMode filterMode = Engine::FilterMode::Point;
        Engine::RenderTargetIdentifier source;
        Engine::RenderTargetIdentifier destination = Engine::RenderTargetIdentifier::CameraTarget();
        std::string profilerTag;
        int temporaryColorTexture;

        void Setup(Engine::RenderTargetIdentifier source_, Engine::RenderTargetIdentifier destination_) {
            source = source_;
            destination = destination_;
        }
        void Execute(Engine::ScriptableRenderContext& context, Engine::RenderingData& data) override;
        void OnCameraCleanup(Engine::CommandBuffer& cmd) override;
    };

    MaskSetting maskSetting;
    KawaseBlurSettings blurSettings;
    BlitSettings settings;

    std::unique_ptr<EdgeDetectPass> edgePass;
    std::unique_ptr<KawaseBlurPass> blurPass;
    std::unique_ptr<BlitPass> blitPass;

    void Create() override;
    void AddRenderPasses(Engine::ScriptableRenderer& renderer, Engine::RenderingData& data) override;
};
