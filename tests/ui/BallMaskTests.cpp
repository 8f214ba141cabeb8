/*
 * Renders frames through a renderer that carries the BallMask feature and checks what its three
 * passes left behind. The fixture builds scene and settings, Render recreates the feature's state
 * and runs one frame, and the returned context holds the commands, draws, allocations and textures
 * for the test to look at. The edge pass draws table and balls into a mask and derives an edge
 * texture from it, the blit pass runs a material over the camera colour, and the blur pass copies
 * back and forth between two temporary textures. In the flat command list they are told apart by
 * texture ids and material names.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Shader.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/ScriptableRenderContext.h"
#include "platform/engine/render/ScriptableRenderer.h"
#include "ui/render/BallMask.h"

using namespace Engine;
using Kind = RenderCommand::Kind;

namespace {

// These are layer numbers, while the settings take bit masks, hence the shifts in SetUp.
constexpr int kTableLayer = 8;
constexpr int kBallLayer = 9;

// A renderer carrying the feature, with a table, two balls and renderers the mask must skip.
class BallMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        auto f = std::make_unique<BallMask>();
        f->name = "BallMask";
        f->maskSetting.ballLayer = 1 << kBallLayer;
        f->maskSetting.deskTopLayer = 1 << kTableLayer;
        f->maskSetting.edgeWidth = 2.5f;
        f->maskSetting.overrideMat = mask;
        f->blurSettings.blurMaterial = blur;
        f->settings.blitMaterial = blit;
        // Three passes make 2 the highest valid index, which the clamping test relies on.
        blit->passCount = 3;
        // The raw pointer is taken before the move, because f is empty afterwards and the renderer
        // owns the feature.
        feature = f.get();
        renderer.features.push_back(std::move(f));
        // The queues sit exactly on the ends of the range 2000 to 3000 or one step outside it, so
        // a bound that is off by one changes which renderers are drawn.
        table = Add("Table", kTableLayer, 2000);
        ball1 = Add("Ball1", kBallLayer, 2450);
        ball2 = Add("Ball2", kBallLayer, 3000);
        Add("Cushion", 0, 2000);             // other layer
        Add("BallShadow", kBallLayer, 3001); // past the queue range
        Add("Cloth", kTableLayer, 1999);     // before it
    }
    void TearDown() override { Runtime::Reset(); }

    // The fixture does the culling itself: a renderer takes part in the frame because it is put
    // into visible here.
    Renderer* Add(const char* name, int layer, int queue) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        auto* r = go->AddComponent<MeshRenderer>();
        r->material().renderQueue = queue;
        visible.push_back(r);
        return r;
    }
    ScriptableRenderContext Render(int w = 1280, int h = 720) {
        // Running Create on each call makes settings changed between two renders take effect. Pass
        // pointers are best read from the feature after the call.
        feature->Create();
        RenderingData data;
        data.cameraData.cameraTargetDescriptor.width = w;
        data.cameraData.cameraTargetDescriptor.height = h;
        data.cameraData.cameraTargetDescriptor.depthBufferBits = 24;
        data.visibleRenderers = visible;
        ScriptableRenderContext context;
        renderer.Render(context, data);
        // Any other count means that a command buffer was taken from the pool and not given back.
        EXPECT_EQ(CommandBufferPool::outstanding(), 0);
        return context;
    }
    static int Id(const std::string& name) { return Shader::PropertyToID(name); }
    // Names the temporary by its property id, so a recorded source or target can be compared with
    // a texture name.
    static RenderTargetIdentifier Temp(const char* name) { return RenderTargetIdentifier::Property(Id(name)); }
    static std::vector<RenderCommand> Of(const ScriptableRenderContext& c, Kind kind) {
        std::vector<RenderCommand> out;
        for (const RenderCommand& r : c.executed)
            if (r.kind == kind)
                out.push_back(r);
        return out;
    }
    // The blur pass's commands: from its first "_offset" to its last copy.
    static std::vector<RenderCommand> BlurCommands(const ScriptableRenderContext& c) {
        // Relies on no other pass setting _offset or using a material named blur; renaming the
        // fixture's material would lose the copies.
        std::vector<RenderCommand> out;
        for (const RenderCommand& r : c.executed)
            if ((r.kind == Kind::SetGlobalFloat && r.nameID == Id("_offset")) ||
                (r.kind == Kind::Blit && r.material && r.material->name == "blur"))
                out.push_back(r);
        return out;
    }

    std::shared_ptr<Material> mask = std::make_shared<Material>("mask");
    std::shared_ptr<Material> blur = std::make_shared<Material>("blur");
    std::shared_ptr<Material> blit = std::make_shared<Material>("blit");
    ScriptableRenderer renderer;
    BallMask* feature = nullptr;
    std::vector<Renderer*> visible;
    Renderer* table = nullptr;
    Renderer* ball1 = nullptr;
    Renderer* ball2 = nullptr;
};

// Two frames show that the passes are queued afresh each time: after the second there are still
// three, not six.
TEST_F(BallMaskTest, PassesRunEdgeThenBlitThenBlurEveryFrame) {
    for (int frame = 0; frame < 2; ++frame) {
        Render();
        const auto& passes = renderer.activePasses();
        ASSERT_EQ(passes.size(), 3u);
        EXPECT_EQ(passes[0], feature->edgePass.get());
        EXPECT_EQ(passes[0]->renderPassEvent, RenderPassEvent::BeforeRenderingOpaques);
        EXPECT_EQ(passes[1], feature->blitPass.get());
        EXPECT_EQ(passes[2], feature->blurPass.get());
    }
    EXPECT_EQ(feature->blurPass->source, renderer.cameraColorTarget());
    EXPECT_EQ(feature->blitPass->source, renderer.cameraColorTarget());
    EXPECT_EQ(feature->blitPass->destination, RenderTargetIdentifier::CameraTarget());
}

// The mask material's passes are used in order: 0 draws the table, 1 the balls, and 2 turns the
// mask into edges in the blit that follows.
TEST_F(BallMaskTest, TableThenBallsDrawnIntoTheClearedMaskThenEdgesPublished) {
    const ScriptableRenderContext c = Render();
    const BallMask::EdgeDetectPass& edge = *feature->edgePass;
    EXPECT_EQ(edge.colorAttachment(), Temp("_BallMaskTex"));
    EXPECT_EQ(edge.clearFlag(), ClearFlag::All);
    EXPECT_EQ(edge.clearColor(), (float4{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(mask->GetFloat("_EdgeWidth"), 2.5f);

    // Mask and edge textures with the camera's description, held past the frame.
    for (const char* name : {"_BallMaskTex", "_EdgeTex"}) {
        // An entry here means that the texture was still allocated when the frame ended; a
        // released one has none, as the blit test checks for its own temporary.
        ASSERT_TRUE(c.temporaries.count(Id(name))) << name;
        EXPECT_EQ(c.temporaries.at(Id(name)).width, 1280);
        EXPECT_EQ(c.temporaries.at(Id(name)).depthBufferBits, 24);
    }

    ASSERT_EQ(c.draws.size(), 2u);
    const std::vector<std::vector<const Renderer*>> drawn{{table}, {ball1, ball2}};
    for (size_t i = 0; i < 2; ++i) {
        const RendererDraw& d = c.draws[i];
        EXPECT_EQ(d.renderers, drawn[i]);
        EXPECT_EQ(d.target, Temp("_BallMaskTex"));
        EXPECT_EQ(d.drawing.shaderPassName, "UniversalForward");
        EXPECT_EQ(d.drawing.sorting, SortingCriteria::CommonOpaque);
        EXPECT_EQ(d.drawing.overrideMaterial, mask.get());
        EXPECT_EQ(d.drawing.overrideMaterialPassIndex, static_cast<int>(i));
        EXPECT_EQ(d.filtering.renderingLayerMask, ~0u);
    }
    // The mask target was set with a clear before the draws.
    const auto targets = Of(c, Kind::SetRenderTarget);
    // An assertion that ends the test is needed, since front on an empty vector is undefined
    // behaviour.
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.front().target, Temp("_BallMaskTex"));
    // Without the clear, whatever the texture held before would stay in the mask around the new
    // shapes.
    EXPECT_EQ(targets.front().load, RenderBufferLoadAction::Clear);

    const auto blits = Of(c, Kind::Blit);
    ASSERT_FALSE(blits.empty());
    EXPECT_EQ(blits.front().source, Temp("_BallMaskTex"));
    EXPECT_EQ(blits.front().target, Temp("_EdgeTex"));
    EXPECT_EQ(blits.front().material, mask.get());
    EXPECT_EQ(blits.front().pass, 2);
    EXPECT_EQ(c.globalTextures.at(Id("_EdgeTex")), Temp("_EdgeTex"));
}

// The two settings have to be put in order before they form a range, since one running from 3000
// down to 2000 would hold no queue. Both ends are included: ball2 sits at exactly 3000 and is
// drawn.
TEST_F(BallMaskTest, QueueRangeReadsTheSameEitherWayRound) {
    for (auto [lo, hi] : {std::pair{2000, 3000}, std::pair{3000, 2000}}) {
        feature->maskSetting.ballQueueMin = lo;
        feature->maskSetting.ballQueueMax = hi;
        const ScriptableRenderContext c = Render();
        ASSERT_EQ(c.draws.size(), 2u);
        EXPECT_EQ(c.draws[0].filtering.renderQueueRange, (RenderQueueRange{2000, 3000}));
        EXPECT_EQ(c.draws[1].renderers, (std::vector<const Renderer*>{ball1, ball2})) << lo << " " << hi;
    }
}

// The setting, the _offset values in the order they are set, and the number of blits made with the
// blur material.
struct BlurCase {
    int passes;
    std::vector<float> offsets;
    int copies;
};
class BallMaskBlur : public BallMaskTest, public ::testing::WithParamInterface<BlurCase> {};

// The expected offsets begin with 1.5 and go on with 0.5 + i, where i runs from 1 to passes - 1.
// Four passes give 1.5, then 1.5, 2.5 and 3.5. A single pass still makes a first and a last copy,
// the last with i = 0, hence 1.5 and 0.5.
TEST_P(BallMaskBlur, OffsetsAndCopiesPingPongBetweenTheTwoTextures) {
    const BlurCase& k = GetParam();
    feature->blurSettings.blurPasses = k.passes;
    const ScriptableRenderContext c = Render();
    std::vector<float> offsets;
    std::vector<RenderCommand> copies;
    for (const RenderCommand& r : BlurCommands(c))
        (r.kind == Kind::SetGlobalFloat ? (void)offsets.push_back(r.vector.x) : copies.push_back(r));
    EXPECT_EQ(offsets, k.offsets);
    ASSERT_EQ(static_cast<int>(copies.size()), k.copies);
    EXPECT_EQ(copies.front().source, renderer.cameraColorTarget());
    for (size_t i = 1; i < copies.size(); ++i)
        EXPECT_EQ(copies[i].source, copies[i - 1].target) << i; // each copy reads the last result
    // Reading a texture while drawing into it gives undefined results on a GPU, so the last copy
    // must end on the other texture, and that one is published.
    EXPECT_NE(copies.back().source, copies.back().target);
    EXPECT_EQ(c.globalTextures.at(Id("_blurTexture")), copies.back().target);
}

INSTANTIATE_TEST_SUITE_P(Passes, BallMaskBlur,
                         ::testing::Values(BlurCase{1, {1.5f, 0.5f}, 2}, BlurCase{2, {1.5f, 1.5f}, 2},
                                           BlurCase{4, {1.5f, 1.5f, 2.5f, 3.5f}, 4}));

// Sizes come from whole-number division: 1280 / 3 gives 426 and 720 / 3 gives 240. A factor below
// 1 counts as 1, which also keeps 0 out of the division.
TEST_F(BallMaskTest, BlurTexturesAreDownsampledWithoutDepth) {
    struct Case {
        int downsample, w, h;
    };
    for (const Case k : {Case{1, 1280, 720}, Case{3, 426, 240}, Case{0, 1280, 720}, Case{-2, 1280, 720}}) {
        feature->blurSettings.downsample = k.downsample;
        const ScriptableRenderContext c = Render();
        for (const char* name : {"tmpBlurRT1", "tmpBlurRT2"}) {
            const RenderTextureDescriptor& d = c.temporaries.at(Id(name));
            EXPECT_EQ(d.width, k.w) << k.downsample;
            EXPECT_EQ(d.height, k.h) << k.downsample;
            EXPECT_EQ(d.depthBufferBits, 0);
            EXPECT_EQ(d.graphicsFormat, GraphicsFormat::R8G8B8A8_UNorm);
        }
        EXPECT_EQ(feature->blurPass->colorAttachment(), Temp("tmpBlurRT2"));
    }
}

// The last blur copy goes to the camera colour itself, so no blurred texture is left to publish
// and the global must stay unset.
TEST_F(BallMaskTest, CopyToFramebufferWritesBackAndPublishesNothing) {
    feature->blurSettings.copyToFramebuffer = true;
    feature->blurSettings.blurPasses = 3;
    const ScriptableRenderContext c = Render();
    // This local list hides the fixture's material of the same name for the rest of the test.
    const auto blur = BlurCommands(c);
    ASSERT_FALSE(blur.empty());
    EXPECT_EQ(blur.back().target, renderer.cameraColorTarget());
    EXPECT_FALSE(c.globalTextures.count(Id("_blurTexture")));
}

// The index is held between -1 and the material's last pass, so 7 becomes 2 with three passes.
// Without a material there is no pass count to go by and the upper bound is 1, so 5 becomes 1. The
// result is written back into the settings as well as handed to the pass, so both are checked.
TEST_F(BallMaskTest, BlitPassIndexIsClampedToTheMaterialsPasses) {
    struct Case {
        bool material;
        int index, stored;
    };
    for (const Case k :
         {Case{true, 7, 2}, Case{true, -5, -1}, Case{true, 1, 1}, Case{false, 5, 1}, Case{false, -3, -1}}) {
        feature->settings.blitMaterial = k.material ? blit : nullptr;
        feature->settings.blitMaterialPassIndex = k.index;
        feature->Create();
        EXPECT_EQ(feature->settings.blitMaterialPassIndex, k.stored) << k.index;
        EXPECT_EQ(feature->blitPass->blitShaderPassIndex, k.stored);
    }
}

// The camera colour can't be source and target of one blit, so the work takes two: into a
// temporary with the material, then back without one.
TEST_F(BallMaskTest, BlitRunsTheMaterialOverTheCameraColourAndReleasesItsTexture) {
    feature->settings.lerpRange = 0.25f;
    feature->settings.blitMaterialPassIndex = 1;
    const ScriptableRenderContext c = Render();
    EXPECT_EQ(blit->GetFloat("LerpRange"), 0.25f);
    const RenderTargetIdentifier tmp = Temp("_TemporaryColorTexture");
    std::vector<RenderCommand> blits;
    // Both halves touch the temporary, so filtering by it leaves out the blits of the edge and
    // blur passes.
    for (const RenderCommand& r : Of(c, Kind::Blit))
        if (r.source == tmp || r.target == tmp)
            blits.push_back(r);
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[0].source, renderer.cameraColorTarget());
    EXPECT_EQ(blits[0].material, blit.get());
    EXPECT_EQ(blits[0].pass, 1);
    EXPECT_EQ(blits[1].target, renderer.cameraColorTarget());
    EXPECT_EQ(blits[1].material, nullptr);
    // The released texture is no longer among the temporaries, so its description has to be read
    // from the allocation record.
    bool allocated = false;
    for (const RenderCommand& a : c.allocations)
        if (a.nameID == tmp.nameID) {
            allocated = true;
            EXPECT_EQ(a.descriptor.depthBufferBits, 0);
            EXPECT_EQ(a.descriptor.width, 1280);
            EXPECT_EQ(a.filter, FilterMode::Point);
        }
    EXPECT_TRUE(allocated);
    EXPECT_FALSE(c.temporaries.count(tmp.nameID));
    EXPECT_EQ(c.unbalanced, 0);
}

} // namespace
