/*
 * Checks planar reflections and the probe refresher through what they leave in the render context,
 * the global settings and the render counters. Begin raises the pipeline's camera event by hand;
 * PlanarReflections answers it by placing a mirrored camera, rendering it under changed global
 * settings and publishing its texture under a shader name. The probe tests run plain frames
 * instead and watch a counter. Settings, textures and hooks are engine-wide, so each fixture
 * resets the engine before and after a test.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/ReflectionProbe.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Shader.h"
#include "platform/engine/render/GL.h"
#include "platform/engine/render/RenderPipelineManager.h"
#include "platform/engine/render/ScriptableRenderContext.h"
#include "platform/engine/render/UniversalAdditionalCameraData.h"
#include "ui/render/FreshProbe.h"
#include "ui/render/PlanarReflections.h"

using namespace Engine;

namespace {

// A main camera at (0, 5, -10) looking along +z, a plane object at the origin and the
// reflection component, enabled.
class Reflections : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->transform().SetPosition({0.0f, 5.0f, -10.0f});
        camera = camGo->AddComponent<Camera>();
        camera->isMain = true;
        plane = GameObject::Create("Cloth");
        reflections = GameObject::Create("Reflections")->AddComponent<PlanarReflections>();
        reflections->plant = plane;
        Runtime::RunFrame(0.02f);
    }
    void TearDown() override { Runtime::Reset(); }

    // The context is not cleared between calls, so cameraRenders grows over a test: a second
    // qualifying Begin makes it 2.
    void Begin(Camera* cam) { RenderPipelineManager::BeginCameraRendering(context, cam); }
    const RenderTexture* Published() const {
        return Shader::GetGlobalTexture(Shader::PropertyToID("_ReflectionTexture"));
    }

    ScriptableRenderContext context;
    Camera* camera = nullptr;
    GameObject* plane = nullptr;
    PlanarReflections* reflections = nullptr;
};

// One way to disqualify an otherwise valid setup. name becomes the test's suffix, so it has to be
// unique and made of letters, digits or underscores; set is a plain function pointer, so its
// lambda must not capture.
struct Refused {
    const char* name;
    void (*set)(Camera&, PlanarReflections&);
};

// WithParamInterface is mixed in rather than TestWithParam because Reflections already derives
// from Test, and a second Test base would be ambiguous.
class RefusedCameras : public Reflections, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedCameras, RenderNothingAndPublishNothing) {
    GetParam().set(*camera, *reflections);
    Begin(camera);
    EXPECT_TRUE(context.cameraRenders.empty());
    EXPECT_EQ(Published(), nullptr);
    // A refusal must leave nothing behind: no mirror camera and no temporary texture.
    EXPECT_FALSE(reflections->reflectionCamera);
    EXPECT_EQ(RenderTexture::activeTemporaryCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    All, RefusedCameras,
    ::testing::Values(
        Refused{"Orthographic", [](Camera& c, PlanarReflections&) { c.orthographic = true; }},
        Refused{"NotMain", [](Camera& c, PlanarReflections&) { c.isMain = false; }},
        Refused{"ReflectionCamera", [](Camera& c, PlanarReflections&) { c.cameraType = CameraType::Reflection; }},
        Refused{"PreviewCamera", [](Camera& c, PlanarReflections&) { c.cameraType = CameraType::Preview; }},
        Refused{"NoPlane", [](Camera&, PlanarReflections& r) { r.plant = nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reflections, RendersTheMirroredCameraOnceUnderMirroredSettingsAndPublishesTheTexture) {
    reflections->resolutionMulltiplier = ResolutionMulltiplier::Third;
    // These start values differ from those used for the reflection, so both the change during the
    // render and the return to 2, 0 and true afterwards can be seen.
    QualitySettings::lodBias = 2.0f;
    QualitySettings::maximumLODLevel = 0;
    RenderSettings::fog = true;
    Begin(camera);

    ASSERT_EQ(context.cameraRenders.size(), 1u);
    const CameraRender& r = context.cameraRenders[0];
    Camera* mirror = reflections->reflectionCamera.Get();
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(r.camera, mirror);
    EXPECT_TRUE(r.invertCulling);
    EXPECT_FALSE(r.fog);
    EXPECT_EQ(r.maximumLODLevel, 1);
    EXPECT_EQ(r.lodBias, 1.0f);
    EXPECT_FALSE(GL::invertCulling);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(QualitySettings::maximumLODLevel, 0);
    EXPECT_EQ(QualitySettings::lodBias, 2.0f);

    const RenderTexture* tex = reflections->reflectionTexture;
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 633);
    EXPECT_EQ(tex->height(), 356);
    EXPECT_EQ(tex->descriptor.depthBufferBits, 16);
    EXPECT_EQ(tex->descriptor.graphicsFormat, GraphicsFormat::B10G11R11_UFloatPack32);
    EXPECT_TRUE(tex->descriptor.sRGB);
    EXPECT_EQ(mirror->targetTexture, tex);
    EXPECT_EQ(Published(), tex);

    EXPECT_EQ(mirror->gameObject()->name(), "RefletionCamera");
    EXPECT_FALSE(mirror->enabled()) << "it renders only when asked";
    EXPECT_FALSE(mirror->isMain);
    EXPECT_EQ(mirror->depth, -10.0f);
    EXPECT_FALSE(mirror->useOcclusionCulling);
    auto* data = mirror->GetComponent<UniversalAdditionalCameraData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->rendererIndex, 0);
    EXPECT_FALSE(data->renderShadows);
    EXPECT_FALSE(data->requiresDepthTexture);

    Begin(camera);
    EXPECT_EQ(context.cameraRenders.size(), 2u) << "every qualifying camera renders again";
    EXPECT_EQ(reflections->reflectionTexture, tex) << "into the same texture";
    EXPECT_EQ(RenderTexture::activeTemporaryCount(), 1);
}

TEST_F(Reflections, MirrorsTheViewInThePlaneAndClipsBelowIt) {
    // The plane object is at y = 0, so the reflecting plane lies at y = 1 and the camera height 5
    // becomes 2 × 1 - 5 = -3, while x and z stay.
    reflections->plantOffset = 1.0f;
    reflections->clipPlantOffset = 0.0f;
    reflections->layers = 0x30;
    camera->transform().SetEulerAngles({20.0f, 15.0f, 0.0f});
    Begin(camera);
    Camera* mirror = reflections->reflectionCamera.Get();
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->cullingMask, 0x30);
    const float3 pos = mirror->transform().position();
    EXPECT_NEAR(pos.y, -3.0f, 1e-5f) << "5 mirrored in y = 1";
    EXPECT_NEAR(pos.z, -10.0f, 1e-5f);
    EXPECT_NEAR(mirror->transform().forward().y, -camera->transform().forward().y, 1e-5f);

    // The mirror sees a point where the main camera sees its image below the plane.
    const float3 above{1.0f, 3.0f, 4.0f}, image{1.0f, -1.0f, 4.0f};
    // The point at height 3 is mirrored to 2 × 1 - 3 = -1. Equal view coordinates for the pair
    // test the mirror's rotation as well as its position.
    const float3 a = mirror->worldToCameraMatrix().MultiplyPoint3x4(above);
    const float3 b = camera->worldToCameraMatrix().MultiplyPoint3x4(image);
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);

    // The near plane lies on the clip plane, 0.1 below the reflecting plane.
    for (float3 onClip : {float3{0.0f, 0.9f, 6.0f}, float3{2.0f, 0.9f, 9.0f}}) {
        // The two points lie at different depths in front of the mirror. A near plane square to
        // the view could not hold both, so getting -1, the near end after dividing by w, for each
        // shows that it has been tilted onto the clip plane.
        const float3 v = mirror->worldToCameraMatrix().MultiplyPoint3x4(onClip);
        const float4 c = mirror->projectionMatrix() * float4{v.x, v.y, v.z, 1.0f};
        EXPECT_NEAR(c.z / c.w, -1.0f, 1e-3f);
    }
}

TEST_F(Reflections, HandlersSeeTheMirrorBeforeItRendersAndCanBeRemoved) {
    std::vector<std::pair<Camera*, bool>> seen;
    // Handlers are registered on the class, not on one component. The flag is true when culling is
    // already inverted but nothing is rendered yet, which places the call between setup and
    // render.
    auto token = PlanarReflections::AddBeginPlanarReflections([&](ScriptableRenderContext& c, Camera* cam) {
        seen.emplace_back(cam, GL::invertCulling && c.cameraRenders.empty());
    });
    Begin(camera);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, reflections->reflectionCamera.Get());
    EXPECT_TRUE(seen[0].second);
    PlanarReflections::RemoveBeginPlanarReflections(token);
    Begin(camera);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Reflections, DisablingUnhooksDestroysTheCameraAndReturnsTheTexture) {
    Begin(camera);
    Ref<Camera> mirror = reflections->reflectionCamera;
    ASSERT_TRUE(mirror);
    reflections->SetEnabled(false);
    Runtime::RunFrame(0.02f);
    EXPECT_FALSE(mirror) << "destroyed at the end of the frame";
    EXPECT_EQ(RenderTexture::activeTemporaryCount(), 0);
    Begin(camera);
    EXPECT_EQ(context.cameraRenders.size(), 1u) << "unhooked";

    reflections->SetEnabled(true);
    Begin(camera);
    EXPECT_EQ(context.cameraRenders.size(), 2u);
    EXPECT_TRUE(reflections->reflectionCamera) << "a new camera";
    EXPECT_EQ(RenderTexture::activeTemporaryCount(), 1) << "a texture taken again, not the returned one reused";
    // Destroying an enabled component disables it too. Both steps could give the texture back, so
    // the count has to end at 0 and not below.
    Object::Destroy(reflections->gameObject());
    Runtime::RunFrame(0.02f);
    EXPECT_EQ(RenderTexture::activeTemporaryCount(), 0) << "returned once on disable and destroy";
}

// Probes --------------------------------------------------------------------------------

struct ProbeCase {
    // A positive count renders on its multiples, -1 on every frame and 0 on none. Zero needs a
    // case of its own, because a remainder by zero is undefined in C++.
    int freshCount;
    std::vector<int> frames; // frames (frame count) on which the probes render, of 1..130
};

class Probes : public ::testing::TestWithParam<ProbeCase> {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

TEST_P(Probes, RenderOnMultiplesOfTheCount) {
    GameObject* root = GameObject::Create("Probes");
    ReflectionProbe* active = GameObject::Create("A", &root->transform())->AddComponent<ReflectionProbe>();
    GameObject* off = GameObject::Create("B", &root->transform());
    ReflectionProbe* inactive = off->AddComponent<ReflectionProbe>();
    // Switched off before FreshProbe is added, so it is already inactive when the probes are
    // collected.
    off->SetActive(false);
    auto* fresh = root->AddComponent<FreshProbe>();
    fresh->freshCount = GetParam().freshCount;
    fresh->layerMask = 0x5;
    std::vector<int> frames;
    // f equals the engine's frame count because Reset started it over and no frame runs before
    // this loop. 130 frames take in two multiples of both 50 and 60.
    for (int f = 1; f <= 130; ++f) {
        const int before = active->renderCount;
        Runtime::RunFrame(0.016f);
        if (active->renderCount != before)
            frames.push_back(f);
    }
    EXPECT_EQ(active->refreshMode, ReflectionProbe::RefreshMode::ViaScripting);
    EXPECT_EQ(active->cullingMask, 0x5);
    EXPECT_EQ(inactive->renderCount, 0) << "only active probes are collected";
    EXPECT_EQ(inactive->cullingMask, -1);
    // With -1 the expected list is not used: at most one entry is added per frame, so 130 entries
    // mean a render in each.
    if (GetParam().freshCount == -1)
        EXPECT_EQ(frames.size(), 130u);
    else
        EXPECT_EQ(frames, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(All, Probes,
                         ::testing::Values(ProbeCase{60, {60, 120}}, ProbeCase{-1, {}}, ProbeCase{0, {}},
                                           ProbeCase{50, {50, 100}}));

} // namespace
