/*
 * Records bloom and FXAA draws that read the camera's target texture and write the renderer's
 * colour target. The feature owns one pass, built with copies of its settings and enqueued with
 * the current colour target. At camera setup the pass takes over pending static overrides, and
 * Execute then copies the image aside and runs the enabled effects. Bloom prefilters the image,
 * blurs it down a pyramid of temporary textures, then combines the levels back up into the colour
 * target. The draws are recorded into one pooled command buffer, so a global shader value has to
 * be set before the draw that reads it.
 */
#include "ui/render/BloomWithAlphaRenderFeature.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Shader.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/ScriptableRenderContext.h"
#include "platform/engine/render/ScriptableRenderer.h"

using namespace Engine;

namespace {

struct Ids {
    int source = Shader::PropertyToID("_PostFXSource");
    int source2 = Shader::PropertyToID("_PostFXSource2");
    int bicubic = Shader::PropertyToID("_BloomBicubicUpSampling");
    int prefilter = Shader::PropertyToID("_BloomPrefilter");
    int threshold = Shader::PropertyToID("_BloomThreshold");
    int intensity = Shader::PropertyToID("_BloomIntensity");
    int fxaaConfig = Shader::PropertyToID("_FXAAConfig");
};
// Built on the first call, so the engine is asked for these ids then and not during static
// initialisation.
const Ids& Id() {
    static const Ids ids;
    return ids;
}

// The engine's gamma-to-linear conversion (the sRGB curve).
float GammaToLinearSpace(float v) {
    return v <= 0.04045f ? v / 12.92f : static_cast<float>(std::pow((static_cast<double>(v) + 0.055) / 1.055, 2.4));
}

RenderTextureDescriptor Level(int w, int h) {
    RenderTextureDescriptor d;
    d.width = w;
    d.height = h;
    d.depthBufferBits = 0;
    d.graphicsFormat = GraphicsFormat::R16G16B16A16_SFloat;
    return d;
}

// The floor of 1 keeps the size valid for a texture: 5 × 1 becomes 2 × 1, then 1 × 1, and stays
// there.
void Halve(int& w, int& h) {
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
}

} // namespace

void BloomWithAlphaRenderFeature::ClearOverrides() {
    MaxIterations.reset();
    SkipIterations.reset();
    Threshold.reset();
    Intensity.reset();
    Enable.reset();
    EnableBloom.reset();
    EnableFXAA.reset();
}

void BloomWithAlphaRenderFeature::Create() {
    pass.reset();
    // With an Enable override of false no pass is made, and AddRenderPasses then enqueues nothing.
    // Create only reads the override, so it stays set.
    if (Enable && !*Enable)
        return;
    pass = std::make_unique<CustomRenderPass>(settings, fxaa, shader);
    pass->enable = enable;
    pass->renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
}

void BloomWithAlphaRenderFeature::AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) {
    if (!pass)
        return;
    // Read again on every call, because the target belongs to the renderer passed in. The queue
    // gets a raw pointer, so the pass has to stay alive until the renderer is done with it.
    pass->colorTarget = renderer.cameraColorTarget();
    renderer.EnqueuePass(pass.get());
}

BloomWithAlphaRenderFeature::CustomRenderPass::CustomRenderPass(const BloomWithAlphaRenderFeatureSettings& s,
                                                                const FXAA& f, std::string shaderName)
    : settings(s), fxaa(f), shader_(std::move(shaderName)) {
    // The 32 level ids in a row, so that level n is the first id + n.
    bloomPyramidId = Shader::PropertyToID("_BloomPyramid0");
    // Two ids per level and at most 16 levels make 32, which is why Bloom stops counting levels at
    // 16.
    for (int i = 1; i < 32; ++i)
        Shader::PropertyToID("_BloomPyramid" + std::to_string(i));
}

void BloomWithAlphaRenderFeature::CustomRenderPass::ApplyOverrides() {
    using F = BloomWithAlphaRenderFeature;
    // Enable is taken first. While the pass is off the other overrides stay pending, and the setup
    // that switches it on takes them together.
    if (F::Enable) {
        enable = *F::Enable;
        F::Enable.reset();
    }
    if (!enable)
        return;
    auto take = [](auto& override, auto& field) {
        if (override) {
            field = *override;
            override.reset();
        }
    };
    take(F::EnableBloom, settings.enable);
    take(F::EnableFXAA, fxaa.enable);
    take(F::MaxIterations, settings.maxIterations);
    take(F::SkipIterations, settings.skipIterations);
    take(F::Threshold, settings.threshold);
    take(F::Intensity, settings.intensity);
}

void BloomWithAlphaRenderFeature::CustomRenderPass::OnCameraSetup(CommandBuffer&, RenderingData&) {
    ApplyOverrides();
    ConfigureInput(ScriptableRenderPassInput::Color);
}

void BloomWithAlphaRenderFeature::CustomRenderPass::Draw(CommandBuffer& cmd, RenderTargetIdentifier from,
                                                         RenderTargetIdentifier to, int p) {
    cmd.SetGlobalTexture(Id().source, from);
    // The old content of the target is not loaded, so the shader pass has to cover the whole
    // target with its one triangle.
    cmd.SetRenderTarget(to, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store);
    cmd.DrawProcedural(Matrix4x4::identity(), material_.get(), p, 3);
}

void BloomWithAlphaRenderFeature::CustomRenderPass::FinalPass(CommandBuffer& cmd, RenderTargetIdentifier from,
                                                              RenderTargetIdentifier to) {
    if (fxaa.enable) {
        cmd.SetGlobalVector(Id().fxaaConfig, {fxaa.fixedThreshold, fxaa.relativeThreshold, 0.0f, 0.0f});
        Draw(cmd, from, to, FXAAPass);
    } else {
        Draw(cmd, from, to, Copy);
    }
}

// Returns true when bloom was added and false when the image was merely copied; result is written
// in either case. The last draw reads source again while writing result, so the two have to be
// different textures.
bool BloomWithAlphaRenderFeature::CustomRenderPass::Bloom(CommandBuffer& cmd, const RenderingData& data,
                                                          RenderTargetIdentifier source,
                                                          RenderTargetIdentifier result) {
    if (settings.intensity <= 0.0f) {
        Draw(cmd, source, result, Copy);
        return false;
    }
    const Camera* camera = data.cameraData.camera;
    const int cw = camera ? camera->pixelWidth() : data.cameraData.cameraTargetDescriptor.width;
    const int ch = camera ? camera->pixelHeight() : data.cameraData.cameraTargetDescriptor.height;
    // Images of more pixels than 1920 × 1080 start at a quarter of each side, others at half: 1920
    // × 1080 gives 960 × 540, 2560 × 1440 gives 640 × 360.
    const int shift = static_cast<long long>(cw) * ch > 2073600LL ? 2 : 1;
    int width = std::max(1, cw >> shift), height = std::max(1, ch >> shift);

    const float t = GammaToLinearSpace(settings.threshold);
    const float k = t * _thresholdKnee;
    // The default threshold 0.9 is about 0.787 in linear space; with a knee of 0.3, k is about
    // 0.236 and the vector (0.787, -0.551, 0.472, 1.06). The small addend keeps the last division
    // finite at threshold 0.
    cmd.SetGlobalVector(Id().threshold, {t, k - t, 2.0f * k, 0.25f / (k + 0.00001f)});

    // The counter starts at the skipped halvings, so skipping also uses up maxIterations: the
    // defaults 8 and 1 leave at most 7 levels, and a skip count of 8 leaves none.
    int j = settings.skipIterations >= 1 ? settings.skipIterations : 0;
    // Halving stops changing the size at 1 × 1: the loop ends there with the same result.
    for (int i = 0; i < settings.skipIterations && (width > 1 || height > 1); ++i)
        Halve(width, height);

    const float limit = _downscaleLimit;
    int levels = 0;
    // With the default limit of 1 the size tests keep holding, because Halve stops at 1, so the
    // cap of 16 ends this loop.
    for (int w = width, h = height; levels < 16 && static_cast<float>(w) >= limit && static_cast<float>(h) >= limit;
         ++levels)
        Halve(w, h);

    RenderTextureDescriptor pre = Level(width, height);
    cmd.GetTemporaryRT(Id().prefilter, pre, FilterMode::Bilinear);
    Draw(cmd, source, RenderTargetIdentifier::Property(Id().prefilter), BloomPrefilter);
    cmd.SetGlobalFloat(Id().bicubic, 0.0f);

    // The first level is half the prefilter size. At 1920 × 1080 with the defaults the prefilter
    // is 480 × 270 and the levels run from 240 × 135 down to 3 × 2.
    Halve(width, height);
    int from = Id().prefilter, mid = bloomPyramidId, to = mid + 1;
    int built = 0;
    const int bound = std::min(settings.maxIterations, levels);
    while (j < bound && static_cast<float>(width) >= limit && static_cast<float>(height) >= limit) {
        cmd.GetTemporaryRT(mid, Level(width, height), FilterMode::Bilinear);
        cmd.GetTemporaryRT(to, Level(width, height), FilterMode::Bilinear);
        Draw(cmd, RenderTargetIdentifier::Property(from), RenderTargetIdentifier::Property(mid), BloomHorizontal);
        Draw(cmd, RenderTargetIdentifier::Property(mid), RenderTargetIdentifier::Property(to), BloomVertical);
        from = to;
        mid += 2;
        to += 2;
        Halve(width, height);
        ++j;
        ++built;
    }
    cmd.ReleaseTemporaryRT(Id().prefilter);
    if (built == 0) {
        // No level to combine: the image goes through unchanged.
        Draw(cmd, source, result, Copy);
        return false;
    }

    int combine = BloomAdd, finalPass = BloomAdd;
    float finalIntensity = settings.intensity;
    if (settings.bloomFeatureMode == BloomFeatureMode::Scattering) {
        cmd.SetGlobalFloat(Id().intensity, _scatter);
        combine = BloomScatter;
        finalPass = BloomScatterFinal;
        finalIntensity = std::min(settings.intensity, 0.95f);
    } else {
        cmd.SetGlobalFloat(Id().intensity, 1.0f);
    }

    // Level i holds mid = first id + 2i and to = mid + 1; from is the last level's to.
    if (built >= 2) {
        cmd.ReleaseTemporaryRT(bloomPyramidId + 2 * (built - 1));
        // With three levels and first id P, from starts as P+5. It is combined with P+3 into P+2,
        // that with P+1 into P, and P goes to the final draw. Reusing levelMid as the target keeps
        // a draw from reading the texture it writes, and releasing both inputs straight away
        // leaves no temporary texture behind.
        for (int level = built - 2; level >= 0; --level) {
            const int levelMid = bloomPyramidId + 2 * level, levelTo = levelMid + 1;
            cmd.SetGlobalTexture(Id().source2, RenderTargetIdentifier::Property(levelTo));
            Draw(cmd, RenderTargetIdentifier::Property(from), RenderTargetIdentifier::Property(levelMid), combine);
            cmd.ReleaseTemporaryRT(from);
            cmd.ReleaseTemporaryRT(levelTo);
            from = levelMid;
        }
    } else {
        cmd.ReleaseTemporaryRT(bloomPyramidId);
    }
    // Replaces the value the combining draws used, so it has to come after the loop and before the
    // final draw.
    cmd.SetGlobalFloat(Id().intensity, finalIntensity);
    cmd.SetGlobalTexture(Id().source2, source);
    Draw(cmd, RenderTargetIdentifier::Property(from), result, finalPass);
    cmd.ReleaseTemporaryRT(from);
    return true;
}

void BloomWithAlphaRenderFeature::CustomRenderPass::Execute(ScriptableRenderContext& context, RenderingData& data) {
    if (!enable || !(settings.enable || fxaa.enable))
        return;
    if (!material_) {
        material_ = std::make_unique<Material>("Bloom");
        material_->shader = shader_;
    }
    CommandBuffer* cmd = CommandBufferPool::Get("Bloom");
    // Hands the buffer back to the pool on leaving the function, also when a draw throws.
    struct Return {
        CommandBuffer* cmd;
        ~Return() { CommandBufferPool::Release(cmd); }
    } back{cmd};
    const Camera* camera = data.cameraData.camera;
    const RenderTargetIdentifier T = RenderTargetIdentifier::Texture(camera ? camera->targetTexture : nullptr);
    const RenderTargetIdentifier C = colorTarget;
    // The image is copied to T so that the next draw can read T while writing C. The FXAA step
    // repeats the copy for the same reason, and the result ends up in C.
    cmd->Blit(C, T);
    if (settings.enable)
        Bloom(*cmd, data, T, C);
    else
        Draw(*cmd, T, C, Copy);
    if (fxaa.enable) {
        Draw(*cmd, C, T, Copy);
        FinalPass(*cmd, T, C);
    }
    context.ExecuteCommandBuffer(*cmd);
    cmd->Clear();
}
