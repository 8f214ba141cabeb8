#pragma once

// A renderer feature that adds bloom and fast approximate anti-aliasing (FXAA) after the
// transparent objects of cameras rendering into a texture, keeping the image's alpha.
// Scripts switch it through the process-wide overrides: the next camera setup of the pass
// takes each override that is set and clears it, so the pass keeps the value afterwards.

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Material.h"
#include "platform/engine/render/RenderTargetIdentifier.h"
#include "platform/engine/render/ScriptableRenderPass.h"
#include "platform/engine/render/ScriptableRendererFeature.h"

enum class BloomFeatureMode { Additive = 0, Scattering = 1 };

struct BloomWithAlphaRenderFeatureSettings {
    // Upper bound of the pyramid counter.
    int maxIterations = 8;
    // Halvings before the prefilter size is used; also the counter's start.
    int skipIterations = 1;
    // Brightness threshold, gamma space.
    float threshold = 0.9f;
    // At or below 0 bloom is a plain copy.
    float intensity = 1.0f;
    BloomFeatureMode bloomFeatureMode = BloomFeatureMode::Additive;
    bool enable = true;
};

struct FXAA {
    bool enable = true;
    float fixedThreshold = 0.0312f;
    float relativeThreshold = 0.0f;
};

class BloomWithAlphaRenderFeature : public Engine::ScriptableRendererFeature {
public:
    // Passes of the bloom shader.
    enum Pass {
        BloomHorizontal = 0,
        BloomVertical = 1,
        BloomAdd = 2,
        BloomScatter = 3,
        BloomScatterFinal = 4,
        BloomPrefilter = 5,
        BloomPrefilterFireflies = 6,
        Copy = 7,
        FXAAPass = 8,
        FXAAWithLuma = 9,
    };

    class CustomRenderPass : public Engine::ScriptableRenderPass {
    public:
        CustomRenderPass(const BloomWithAlphaRenderFeatureSettings& settings, const FXAA& fxaa, std::string shader);

        BloomWithAlphaRenderFeatureSettings settings;
        FXAA fxaa;
        bool enable = true;
        float _downscaleLimit = 1.0f;
        float _thresholdKnee = 0.3f;
        float _scatter = 0.3f;
        int bloomPyramidId;
        // The renderer's colour target of the camera being rendered.
        Engine::RenderTargetIdentifier colorTarget;
        // Made from the shader on first use.
        const Engine::Material* material() const { return material_.get(); }

        void OnCameraSetup(Engine::CommandBuffer& cmd, Engine::RenderingData& data) override;
        void Execute(Engine::ScriptableRenderContext& context, Engine::RenderingData& data) override;

    private:
        void ApplyOverrides();
        void Draw(Engine::CommandBuffer& cmd, Engine::RenderTargetIdentifier from, Engine::RenderTargetIdentifier to,
                  int pass);
        void FinalPass(Engine::CommandBuffer& cmd, Engine::RenderTargetIdentifier from,
                       Engine::RenderTargetIdentifier to);
        bool Bloom(Engine::CommandBuffer& cmd, const Engine::RenderingData& data, Engine::RenderTargetIdentifier source,
                   Engine::RenderTargetIdentifier result);

        std::string shader_;
        std::unique_ptr<Engine::Material> material_;
    };

    // The bloom shader's name.
    std::string shader;
    bool enable = true;
    BloomWithAlphaRenderFeatureSettings settings;
    FXAA fxaa;
    std::unique_ptr<CustomRenderPass> pass;

    // Process-wide overrides (none: not set).
    static inline std::optional<int> MaxIterations;
    static inline std::optional<int> SkipIterations;
    static inline std::optional<float> Threshold;
    static inline std::optional<float> Intensity;
    static inline std::optional<bool> Enable;
    static inline std::optional<bool> EnableBloom;
    static inline std::optional<bool> EnableFXAA;
    static void ClearOverrides();

    void Create() override;
    void AddRenderPasses(Engine::ScriptableRenderer& renderer, Engine::RenderingData& data) override;
};
