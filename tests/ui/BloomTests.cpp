/*
 * Renders frames through the bloom feature for a camera with a target texture, then reads the
 * recorded draws, allocations and global shader values. The feature takes its values from its own
 * settings and from static overrides, which the controller component or a test writes. Static
 * values outlast a test, so the fixture clears them before and after each one. Tests that follow
 * state held in the pass call Create once and give Render create = false, so that the same pass
 * serves several frames.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Shader.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/ScriptableRenderContext.h"
#include "platform/engine/render/ScriptableRenderer.h"
#include "platform/engine/render/SystemInfo.h"
#include "ui/render/BloomWithAlphaRenderFeature.h"
#include "ui/render/VelmoPostProcessingController.h"

using namespace Engine;
using Kind = RenderCommand::Kind;
using F = BloomWithAlphaRenderFeature;

namespace {

// A camera rendering into a w × h texture through a renderer that carries the feature.
class Bloom : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        F::ClearOverrides();
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        auto f = std::make_unique<F>();
        f->shader = "Velmo/Bloom";
        feature = f.get();
        renderer.features.push_back(std::move(f));
    }
    void TearDown() override {
        F::ClearOverrides();
        Runtime::Reset();
    }
    // Creates the feature's pass and renders one frame into a fresh context.
    ScriptableRenderContext Render(int w = 1920, int h = 1080, bool create = true) {
        if (create)
            feature->Create();
        RenderTextureDescriptor d;
        d.width = w;
        d.height = h;
        // The texture belongs to the fixture and not to this call, because tests compare recorded
        // identifiers with its address after the frame.
        target = std::make_unique<RenderTexture>(d);
        camera->targetTexture = target.get();
        RenderingData data;
        data.cameraData.camera = camera;
        data.cameraData.cameraTargetDescriptor = d;
        ScriptableRenderContext context;
        renderer.Render(context, data);
        EXPECT_EQ(CommandBufferPool::outstanding(), 0);
        return context;
    }
    // The effect's steps are procedural draws, so their pass indices in order tell which steps
    // ran.
    static std::vector<int> DrawPasses(const ScriptableRenderContext& c) {
        std::vector<int> out;
        for (const RenderCommand& r : c.executed)
            if (r.kind == Kind::DrawProcedural)
                out.push_back(r.pass);
        return out;
    }
    static int Id(const char* name) { return Shader::PropertyToID(name); }

    ScriptableRenderer renderer;
    F* feature = nullptr;
    Camera* camera = nullptr;
    std::unique_ptr<RenderTexture> target;
};

// The camera's size and the size expected for the first texture.
struct SizeCase {
    int w, h, preW, preH;
};
class BloomSizes : public Bloom, public ::testing::WithParamInterface<SizeCase> {};

// For 2400 x 1080 the first texture is an eighth of the camera, 300 x 135, and for 1920 x 1080 a
// quarter, 480 x 270. Dividing 3 x 1 in this way would reach 0, so sizes are held at 1.
TEST_P(BloomSizes, StartAtAHalfOrAQuarterOfTheCameraThenSkip) {
    const SizeCase c = GetParam();
    const ScriptableRenderContext ctx = Render(c.w, c.h);
    ASSERT_FALSE(ctx.allocations.empty());
    EXPECT_EQ(ctx.allocations[0].nameID, Id("_BloomPrefilter"));
    EXPECT_EQ(ctx.allocations[0].descriptor.width, c.preW);
    EXPECT_EQ(ctx.allocations[0].descriptor.height, c.preH);
    EXPECT_EQ(ctx.allocations[0].descriptor.graphicsFormat, GraphicsFormat::R16G16B16A16_SFloat);
    EXPECT_EQ(ctx.allocations[0].filter, FilterMode::Bilinear);
    EXPECT_EQ(ctx.allocations[1].descriptor.width, std::max(1, c.preW / 2)) << "the first level";
}

INSTANTIATE_TEST_SUITE_P(All, BloomSizes,
                         ::testing::Values(SizeCase{2400, 1080, 300, 135}, SizeCase{1920, 1080, 480, 270},
                                           SizeCase{3, 1, 1, 1}));

struct LevelCase {
    int maxIterations, skipIterations, levels;
};
class BloomLevels : public Bloom, public ::testing::WithParamInterface<LevelCase> {};

// The level count is maxIterations minus skipIterations and doesn't fall below 0: 8 and 1 give 7,
// 8 and 9 give 0. A level takes two textures and the prefilter one more, so 7 levels allocate 15.
// Sixteen levels are more than 1920 x 1080 can be halved, yet all of them are built and released.
TEST_P(BloomLevels, BuildAndReleaseEveryLevel) {
    feature->settings.maxIterations = GetParam().maxIterations;
    feature->settings.skipIterations = GetParam().skipIterations;
    const ScriptableRenderContext ctx = Render();
    EXPECT_EQ(ctx.allocations.size(), 1u + 2u * static_cast<size_t>(GetParam().levels));
    EXPECT_TRUE(ctx.temporaries.empty()) << "every temporary released";
    EXPECT_EQ(ctx.unbalanced, 0);
    // The level textures take consecutive ids from _BloomPyramid0 upwards, in the order of their
    // allocation.
    for (size_t i = 1; i < ctx.allocations.size(); ++i)
        EXPECT_EQ(ctx.allocations[i].nameID, Id("_BloomPyramid0") + static_cast<int>(i) - 1);
}

INSTANTIATE_TEST_SUITE_P(All, BloomLevels,
                         ::testing::Values(LevelCase{8, 1, 7}, LevelCase{2, 1, 1}, LevelCase{3, 1, 2},
                                           LevelCase{1, 1, 0}, LevelCase{8, 9, 0}, LevelCase{16, 0, 16},
                                           LevelCase{8, 1000000000, 0}));

TEST_F(Bloom, RunsAfterTransparentsReadingTheCameraColour) {
    feature->Create();
    ASSERT_NE(feature->pass, nullptr);
    EXPECT_EQ(feature->pass->renderPassEvent, RenderPassEvent::AfterRenderingTransparents);
    // Passing false keeps the pass that was checked above, so it is the one that runs.
    Render(1920, 1080, false);
    EXPECT_EQ(feature->pass->input(), ScriptableRenderPassInput::Color);
    EXPECT_EQ(feature->pass->material()->shader, "Velmo/Bloom");
}

// Two levels need two blur pairs, horizontal before vertical, and two additive draws to bring them
// together. The closing Copy and FXAA draw belong to the anti-aliasing.
TEST_F(Bloom, AnAdditiveBloomCombinesEveryLevelThenAntiAliases) {
    feature->settings.maxIterations = 3; // two levels
    const ScriptableRenderContext ctx = Render();
    EXPECT_EQ(DrawPasses(ctx),
              (std::vector<int>{F::BloomPrefilter, F::BloomHorizontal, F::BloomVertical, F::BloomHorizontal,
                                F::BloomVertical, F::BloomAdd, F::BloomAdd, F::Copy, F::FXAAPass}));
    // The camera colour is copied into the camera's target texture before the first bloom draw.
    const RenderCommand& first = ctx.executed.front();
    EXPECT_EQ(first.kind, Kind::Blit);
    EXPECT_EQ(first.source, renderer.cameraColorTarget());
    EXPECT_EQ(first.target, RenderTargetIdentifier::Texture(target.get()));
    EXPECT_NEAR(ctx.globalVectors.at(Id("_BloomThreshold")).x, 0.7874f, 1e-4f);
    EXPECT_EQ(ctx.globalVectors.at(Id("_BloomIntensity")).x, 1.0f);
    EXPECT_EQ(ctx.globalVectors.at(Id("_FXAAConfig")), (float4{0.0312f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(ctx.globalTextures.at(Id("_PostFXSource2")), RenderTargetIdentifier::Texture(target.get()));
}

TEST_F(Bloom, ScatteringCapsTheFinalIntensity) {
    feature->settings.bloomFeatureMode = BloomFeatureMode::Scattering;
    feature->settings.intensity = 3.0f;
    // Without the anti-aliasing draws the final bloom draw is the last in the list, where back
    // finds it.
    feature->fxaa.enable = false;
    const ScriptableRenderContext ctx = Render();
    EXPECT_EQ(DrawPasses(ctx).back(), F::BloomScatterFinal);
    EXPECT_FLOAT_EQ(ctx.globalVectors.at(Id("_BloomIntensity")).x, 0.95f);
}

// One Copy takes the place of the whole pyramid; the second Copy and the FXAA draw are still made
// because anti-aliasing stays on.
TEST_F(Bloom, ZeroIntensityCopiesTheImageWithoutTextures) {
    feature->settings.intensity = 0.0f;
    const ScriptableRenderContext ctx = Render();
    EXPECT_TRUE(ctx.allocations.empty());
    EXPECT_EQ(DrawPasses(ctx), (std::vector<int>{F::Copy, F::Copy, F::FXAAPass}));
}

TEST_F(Bloom, OverridesAreTakenOnceAndKept) {
    feature->Create();
    // For an object without a controller, bloom and FXAA are both overridden to off.
    VelmoPostProcessingController::ResetByGo(GameObject::Create("NoController"));
    ScriptableRenderContext off = Render(1920, 1080, false);
    EXPECT_TRUE(off.executed.empty()) << "bloom and FXAA off: nothing to do";
    EXPECT_FALSE(F::EnableBloom);
    EXPECT_FALSE(F::EnableFXAA);
    // The first frame used up the overrides, so a second one without new values shows that the
    // pass stored them.
    EXPECT_TRUE(Render(1920, 1080, false).executed.empty()) << "kept off";

    // A disabled feature leaves waiting values alone: the threshold of 2 is applied in the next
    // frame with Enable back on.
    F::Enable = false;
    F::Threshold = 2.0f;
    Render(1920, 1080, false);
    EXPECT_FALSE(feature->pass->enable);
    EXPECT_TRUE(F::Threshold) << "pending while the pass is off";
    F::Enable = true;
    F::EnableBloom = true;
    Render(1920, 1080, false);
    EXPECT_EQ(feature->pass->settings.threshold, 2.0f);
    EXPECT_TRUE(feature->pass->settings.enable);

    F::Enable = false;
    // Create looks at Enable itself, and the frame after it has to cope with a null pass.
    feature->Create();
    EXPECT_EQ(feature->pass, nullptr) << "switched off when made: no pass";
    EXPECT_TRUE(Render(1920, 1080, false).executed.empty());
}

TEST_F(Bloom, TheControllerWritesItsValuesAndSetsLayers) {
    GameObject* go = GameObject::Create("Table");
    auto* c = go->AddComponent<VelmoPostProcessingController>();
    c->enableBloom = true;
    c->intensity = 0.75f;
    // Here the controller writes its values as part of a frame, while ResetByGo further down
    // writes them at once.
    Runtime::RunFrame(0.02f);
    EXPECT_EQ(F::EnableBloom, true);
    EXPECT_EQ(F::EnableFXAA, true);
    EXPECT_EQ(F::Threshold, 3.0f);
    EXPECT_EQ(F::Intensity, 0.75f);
    // Clearing first makes sure that the 0.75 found afterwards isn't left over from the frame.
    F::ClearOverrides();
    VelmoPostProcessingController::ResetByGo(go);
    EXPECT_EQ(F::Intensity, 0.75f);

    GameObject* child = GameObject::Create("A", &go->transform());
    GameObject* hidden = GameObject::Create("B", &go->transform());
    GameObject* under = GameObject::Create("C", &hidden->transform());
    hidden->SetActive(false);
    // An inactive child is passed over together with what lies beneath it, so C keeps layer 0
    // although it wasn't switched off itself.
    VelmoPostProcessingController::Resetlayer(go, 9);
    EXPECT_EQ(go->layer, 9);
    EXPECT_EQ(child->layer, 9);
    EXPECT_EQ(hidden->layer, 0);
    EXPECT_EQ(under->layer, 0);

    EXPECT_TRUE(VelmoPostProcessingController::Check8UF());
    EXPECT_TRUE(VelmoPostProcessingController::Check16SF());
    EXPECT_FALSE(VelmoPostProcessingController::CheckASTC6X6());
    // The answer has to follow this change, so the check may not keep its first result.
    SystemInfo::SetBlendSupported(GraphicsFormat::RGBA_ASTC6X6_UFloat, true);
    EXPECT_TRUE(VelmoPostProcessingController::CheckASTC6X6());
}

} // namespace
