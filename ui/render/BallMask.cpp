/*
 * Adds three render passes: an edge mask of table and balls, a blur of the camera colour, and a
 * material blit over that colour. Create builds the passes from the settings, and AddRenderPasses
 * hands them the camera target and queues them. Passes share results through global textures: the
 * edge pass publishes _EdgeTex, and the blur publishes its result under targetName unless it
 * writes back to the camera colour. Within a pass, Configure allocates the temporary textures that
 * Execute then uses.
 */
#include "ui/render/BallMask.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/Shader.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/DrawingSettings.h"
#include "platform/engine/render/RenderingData.h"
#include "platform/engine/render/ScriptableRenderContext.h"
#include "platform/engine/render/ScriptableRenderer.h"

using namespace Engine;

namespace {

// The two queue limits may be authored in either order; min and max sort them into a valid range.
FilteringSettings Filter(const MaskSetting& s, int layerMask) {
    return FilteringSettings(
        RenderQueueRange{std::min(s.ballQueueMin, s.ballQueueMax), std::max(s.ballQueueMin, s.ballQueueMax)}, layerMask,
        ~0u);
}

// Gives a pooled buffer back also when a step throws.
struct PooledBuffer {
    explicit PooledBuffer(const std::string& name) : cmd(CommandBufferPool::Get(name)) {}
    ~PooledBuffer() { CommandBufferPool::Release(cmd); }
    // A copy would release the same buffer to the pool a second time.
    PooledBuffer(const PooledBuffer&) = delete;
    PooledBuffer& operator=(const PooledBuffer&) = delete;
    CommandBuffer* cmd;
};

} // namespace

// Feature ----------------------------------------------------------------------------------

void BallMask::Create() {
    edgePass = std::make_unique<EdgeDetectPass>(maskSetting);
    edgePass->renderPassEvent = RenderPassEvent::BeforeRenderingOpaques;

    blurPass = std::make_unique<KawaseBlurPass>("KawaseBlur");
    // The blur settings are copied here, so later changes to them reach the pass only when Create
    // runs again.
    blurPass->blurMaterial = blurSettings.blurMaterial;
    blurPass->passes = blurSettings.blurPasses;
    blurPass->downsample = blurSettings.downsample;
    blurPass->copyToFramebuffer = blurSettings.copyToFramebuffer;
    blurPass->targetName = blurSettings.targetName;
    blurPass->renderPassEvent = blurSettings.renderPassEvent;

    const Material* m = settings.blitMaterial.get();
    // std::max keeps the range non-empty for a material that declares no passes.
    const int last = m ? std::max(-1, m->passCount - 1) : 1;
    // With a material of 3 passes an authored index of 5 becomes 2; with no material the range is
    // -1 to 1. The clamped value is written back to the settings.
    settings.blitMaterialPassIndex = std::clamp(settings.blitMaterialPassIndex, -1, last);
    blitPass = std::make_unique<BlitPass>(settings.Event, settings.blitMaterial, settings.blitMaterialPassIndex, name);
    if (settings.blitMaterial)
        settings.blitMaterial->SetFloat("LerpRange", settings.lerpRange);
}

void BallMask::AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) {
    // Create makes all three passes together, so the first one stands for the rest.
    if (!edgePass)
        return;
    // The renderer gets plain pointers while this feature keeps ownership, so the passes must
    // outlive the rendering they are queued for.
    renderer.EnqueuePass(edgePass.get());
    blurPass->Setup(renderer.cameraColorTarget());
    renderer.EnqueuePass(blurPass.get());
    // BlitPass::Execute writes its result back to the source; the camera target given here is what
    // makes OnCameraCleanup release the temporary texture.
    blitPass->Setup(renderer.cameraColorTarget(), RenderTargetIdentifier::CameraTarget());
    renderer.EnqueuePass(blitPass.get());
}

// Edge pass --------------------------------------------------------------------------------

BallMask::EdgeDetectPass::EdgeDetectPass(const MaskSetting& s)
    : maskId(Shader::PropertyToID("_BallMaskTex")), edgeId(Shader::PropertyToID("_EdgeTex")), setting(s),
      ballFilter(Filter(s, s.ballLayer)), tableFilter(Filter(s, s.deskTopLayer)) {}

void BallMask::EdgeDetectPass::Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTarget) {
    // Point filtering keeps mask values from blending with their neighbours when the edge step
    // samples them.
    cmd.GetTemporaryRT(maskId, cameraTarget, FilterMode::Point);
    cmd.GetTemporaryRT(edgeId, cameraTarget, FilterMode::Point);
    // The renderers are drawn into the mask; the edge texture is filled later by the blit in
    // Execute. Clearing to opaque black gives every pixel outside table and balls one known value.
    ConfigureTarget(RenderTargetIdentifier::Property(maskId));
    ConfigureClear(ClearFlag::All, {0.0f, 0.0f, 0.0f, 1.0f});
    if (setting.overrideMat)
        setting.overrideMat->SetFloat("_EdgeWidth", setting.edgeWidth);
}

// The override material needs three passes in a fixed order: 0 draws the table, 1 draws the balls
// and 2 finds the edges in the finished mask. Each DrawRenderers call takes the pass index set
// just before it.
void BallMask::EdgeDetectPass::Execute(ScriptableRenderContext& context, RenderingData& data) {
    DrawingSettings drawing(shaderTag, data.cameraData.defaultOpaqueSortFlags);
    drawing.overrideMaterial = setting.overrideMat.get();
    drawing.overrideMaterialPassIndex = 0;
    context.DrawRenderers(data, drawing, tableFilter);
    drawing.overrideMaterialPassIndex = 1;
    context.DrawRenderers(data, drawing, ballFilter);

    // Submitted after both draws, so the blit reads a mask that holds table and balls.
    PooledBuffer b("EdgeDetectCmd");
    b.cmd->Blit(RenderTargetIdentifier::Property(maskId), RenderTargetIdentifier::Property(edgeId),
                setting.overrideMat.get(), 2);
    // Makes the edges available by name to materials drawn later.
    b.cmd->SetGlobalTexture(edgeId, RenderTargetIdentifier::Property(edgeId));
    context.ExecuteCommandBuffer(*b.cmd);
}

// Blur pass --------------------------------------------------------------------------------

BallMask::KawaseBlurPass::KawaseBlurPass(std::string tag)
    : profilerTag(std::move(tag)), tmpId1(Shader::PropertyToID("tmpBlurRT1")),
      tmpId2(Shader::PropertyToID("tmpBlurRT2")) {}

void BallMask::KawaseBlurPass::Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTarget) {
    // A divisor below 1 would divide by zero or flip the size: it reads as 1.
    const int d = std::max(1, downsample);
    RenderTextureDescriptor desc;
    // Fewer pixels make the blur cheaper and wider: 1920 × 1080 with a divisor of 4 gives 480 ×
    // 270.
    desc.width = cameraTarget.width / d;
    desc.height = cameraTarget.height / d;
    desc.depthBufferBits = 0;
    desc.graphicsFormat = GraphicsFormat::R8G8B8A8_UNorm;
    cmd.GetTemporaryRT(tmpId1, desc, FilterMode::Bilinear);
    cmd.GetTemporaryRT(tmpId2, desc, FilterMode::Bilinear);
    // Execute swaps these two identifiers, so they are set again here to start from a known order.
    tmpRT1 = RenderTargetIdentifier::Property(tmpId1);
    tmpRT2 = RenderTargetIdentifier::Property(tmpId2);
    ConfigureTarget(tmpRT2);
}

// Blurs by repeated blits between two textures with a growing sample offset. Four passes use the
// offsets 1.5, 1.5, 2.5 and 3.5. The first and last blit run whatever the count, so a setting of 1
// still makes two.
void BallMask::KawaseBlurPass::Execute(ScriptableRenderContext& context, RenderingData&) {
    static const int offset = Shader::PropertyToID("_offset");
    const Material* m = blurMaterial.get();
    PooledBuffer b(profilerTag);
    CommandBuffer& cmd = *b.cmd;
    // The offset is recorded in the command buffer, so each blit sees the value set just before
    // it.
    cmd.SetGlobalFloat(offset, 1.5f);
    cmd.Blit(source, tmpRT1, m);
    for (int i = 1; i < passes - 1; ++i) {
        cmd.SetGlobalFloat(offset, static_cast<float>(i) + 0.5f);
        cmd.Blit(tmpRT1, tmpRT2, m);
        // After the swap tmpRT1 holds the newest result and tmpRT2 is free to be written, which
        // the final blit relies on.
        std::swap(tmpRT1, tmpRT2);
    }
    cmd.SetGlobalFloat(offset, static_cast<float>(passes) - 0.5f);
    // The last blit either returns the full-size image to the camera colour or leaves it
    // downsampled in tmpRT2 for other shaders to read.
    if (copyToFramebuffer) {
        cmd.Blit(tmpRT1, source, m);
    } else {
        cmd.Blit(tmpRT1, tmpRT2, m);
        cmd.SetGlobalTexture(Shader::PropertyToID(targetName), tmpRT2);
    }
    context.ExecuteCommandBuffer(cmd);
    // The buffer returns to the pool at the end of this scope; clearing it leaves no recorded
    // commands behind.
    cmd.Clear();
}

// Blit pass --------------------------------------------------------------------------------

BallMask::BlitPass::BlitPass(RenderPassEvent event, std::shared_ptr<Material> material, int passIndex, std::string tag)
    : blitMaterial(std::move(material)), blitShaderPassIndex(passIndex), profilerTag(std::move(tag)),
      temporaryColorTexture(Shader::PropertyToID("_TemporaryColorTexture")) {
    renderPassEvent = event;
}

void BallMask::BlitPass::Execute(ScriptableRenderContext& context, RenderingData& data) {
    PooledBuffer b(profilerTag);
    RenderTextureDescriptor desc = data.cameraData.cameraTargetDescriptor;
    // Only colour is copied, so the temporary texture needs no depth.
    desc.depthBufferBits = 0;
    const RenderTargetIdentifier temporary = RenderTargetIdentifier::Property(temporaryColorTexture);
    b.cmd->GetTemporaryRT(temporaryColorTexture, desc, filterMode);
    // A texture should not be read and written in one blit, so the material draws into a temporary
    // one and a plain copy brings the result back.
    b.cmd->Blit(source, temporary, blitMaterial.get(), blitShaderPassIndex);
    b.cmd->Blit(temporary, source);
    context.ExecuteCommandBuffer(*b.cmd);
}

void BallMask::BlitPass::OnCameraCleanup(CommandBuffer& cmd) {
    // Runs after Execute, once the temporary texture is no longer read.
    if (destination == RenderTargetIdentifier::CameraTarget())
        cmd.ReleaseTemporaryRT(temporaryColorTexture);
}
