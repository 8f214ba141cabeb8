/*
 * Drives effect and post-processing components through Lua-style script calls and then checks the
 * results on the C++ side. The fixture publishes one object to the scripts, each test hands
 * further components over as script globals, and a frame is run where a component does its work on
 * update. Bloom settings are static, so they outlive a test unless teardown clears them.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ParticleSystemRenderer.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/CanvasRenderer.h"
#include "tests/ui/UITestFixture.h"
#include "ui/effects/ParticleAlphaChange.h"
#include "ui/effects/ParticleMove.h"
#include "ui/render/BloomWithAlphaRenderFeature.h"
#include "ui/render/VelmoPostProcessingController.h"
#include "ui/widgets/FrameAnimation.h"
#include "ui/widgets/GfxLayerTool.h"
#include "ui/widgets/VelmoCanvasGroup.h"

using namespace Engine;

namespace {

// Effect components on one object "Fx", reached from scripts as `fx`.
class EffectScripts : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        go = GameObject::Create("Fx");
        // The object must exist by now, because the script looks it up by name.
        Run("fx = Engine.GameObject.Find('Fx')");
    }
    void TearDown() override {
        // The tests change static overrides through scripts; left set, they would leak into the
        // next test.
        BloomWithAlphaRenderFeature::ClearOverrides();
        UIFixture::TearDown();
    }
    // A missing or non-numeric global gives -999, which cannot be mistaken for an expected result
    // such as 0 or 2.
    double Number(const char* name) { return state->GetValue(name).AsNumber().value_or(-999); }
    GameObject* go = nullptr;
};

TEST_F(EffectScripts, SwitchPostProcessingAndAskForFormats) {
    Run("VelmoPostProcessingController.ResetByGo(fx) astc = tostring(VelmoPostProcessingController.CheckASTC6X6()) "
        "half = tostring(VelmoPostProcessingController.Check16SF()) VelmoPostProcessingController.Resetlayer(fx, 7)");
    EXPECT_EQ(BloomWithAlphaRenderFeature::EnableBloom, false);
    EXPECT_EQ(BloomWithAlphaRenderFeature::EnableFXAA, false);
    EXPECT_EQ(state->GetValue("astc").AsText(), "false");
    EXPECT_EQ(state->GetValue("half").AsText(), "true");
    EXPECT_EQ(go->layer, 7);
    auto* c = go->AddComponent<VelmoPostProcessingController>();
    state->SetGlobal("c", c);
    // Setting the field alone is not what is tested: Reset carries the component's intensity into
    // the render feature's static value.
    Run("c.intensity = 2 c:Reset()");
    EXPECT_EQ(c->intensity, 2.0f);
    EXPECT_EQ(BloomWithAlphaRenderFeature::Intensity, 2.0f);
}

TEST_F(EffectScripts, DriveGroupsLayersFramesAndFades) {
    GameObject* child = GameObject::Create("Child", &go->transform());
    auto* r = child->AddComponent<CanvasRenderer>();
    auto* mesh = child->AddComponent<MeshRenderer>();
    auto* p = child->AddComponent<ParticleSystemRenderer>();
    p->material().SetFloat("_ColorSTR", 4.0f);
    state->SetGlobal("g", go->AddComponent<VelmoCanvasGroup>());
    state->SetGlobal("l", go->AddComponent<GfxLayerTool>());
    state->SetGlobal("a", go->AddComponent<FrameAnimation>());
    state->SetGlobal("f", go->AddComponent<ParticleAlphaChange>());
    Run("g.alpha = 0.5 l:SetGfxLayer(4) a.prefix = 'p' a.count = 3 f:SetAlpha(0.25)");
    Runtime::RunFrame(0.02f);
    EXPECT_EQ(r->GetAlpha(), 0.5f);
    EXPECT_EQ(mesh->sortingOrder, 4);
    EXPECT_EQ(p->sortingOrder, 4);
    EXPECT_EQ(go->GetComponent<FrameAnimation>()->currentFrame(), "p00");
    // The authored strength 4 times the script's alpha 0.25 gives 1.
    EXPECT_EQ(p->material().GetFloat("_ColorSTR"), 1.0f);
}

TEST_F(EffectScripts, ABurstCallsBackIntoTheScriptAndGoes) {
    go->AddComponent<ParticleSystem>()->main.loop = false;
    state->SetGlobal("m", go->AddComponent<ParticleMove>());
    Run("got = 0 m.count = 3 m.duration = 0.5 m.startLifetime = 0.5 "
        "m:Play({x = 0, y = 0, z = 0}, {x = 1, y = 1, z = 1}, function(v) got = v end)");
    // 30 frames of 0.05 make 1.5 s, beyond the 0.5 s duration plus the 0.5 s lifetime.
    for (int i = 0; i < 30; ++i)
        Runtime::RunFrame(0.05f);
    // The global starts at 0, so 2 proves that the callback ran and that its last argument was 2
    // for a count of 3.
    EXPECT_EQ(Number("got"), 2);
    EXPECT_THROW(Run("m:Play({}, {}, nil)"), std::exception) << "the object is gone";
}

} // namespace
