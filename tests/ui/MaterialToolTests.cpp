/*
 * Checks how a material tool component copies its property elements and editable slots into the
 * material of an image. The fixture builds the tool disabled, so a test can still change elements
 * and slots before Start picks the kind and wakes it. From then on, values reach the material
 * through a frame, a forced OnValidate or a direct UpdateProperty. The last test covers a separate
 * component that accumulates time in a renderer's material.
 */
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "ui/effects/VelmoMatAccumulatedTime.h"
#include "ui/effects/VelmoUIMaterialChangeTool.h"
#include "ui/effects/VelmoUIOutLighting.h"

using namespace Engine;

namespace {

// An image under "UISystem/2DCanvas" drawing with a tool material, and its (disabled) tool
// with one element of each value kind.
class MaterialTool : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        GameObject* root = GameObject::Create("UISystem");
        canvas = GameObject::Create("2DCanvas", &root->transform());
        canvas->AddComponent<Canvas>();
        go = GameObject::Create("Badge", &canvas->transform());
        image = go->AddComponent<Image>();
        material = std::make_shared<Material>("mat");
        material->shader = "UI/VelmoUIMaterialChangeToolBase";
        image->material = material;
        tool = go->AddComponent<VelmoUIMaterialChangeTool>();
        // Keeps the tool from waking with empty properties and no kind; Start enables it once
        // everything is filled in.
        tool->SetEnabled(false);
        tool->floatProperties = {{"_Speed", "速度", 1.0f, 0.0f, 5.0f}};
        tool->colorProperties = {{"_Tint", "颜色", Color{1.0f, 0.0f, 0.0f, 1.0f}}};
        tool->intProperties = {{"sampleTimes", "采样次数", 3}};
        tool->vector4Properties = {{"_Dir", "方向", float4{1.0f, 0.0f, 0.0f, 0.0f}}};
        // The slots hold the authored values too (they are pushed when the tool wakes).
        tool->_float[0] = 1.0f;
        tool->_color[0] = {1.0f, 0.0f, 0.0f, 1.0f};
        tool->_int[0] = 3;
        tool->_vector4[0] = {1.0f, 0.0f, 0.0f, 0.0f};
    }
    void TearDown() override {
        // The hook is static, so a lambda left here would answer for later tests too.
        VelmoUIOutLighting::IsLowTextureQuality = nullptr;
        Runtime::Reset();
    }
    // The kind has to be set before enabling, since waking is what creates the inner tool from it.
    // The frame then lets the first update run.
    void Start(const std::string& kind) {
        tool->shaderName = kind;
        tool->SetEnabled(true);
        Runtime::RunFrame(0.02f);
    }

    // Records log output during the test, so that a test can assert that no error was logged.
    Debug::Capture capture;
    GameObject* canvas = nullptr;
    GameObject* go = nullptr;
    Image* image = nullptr;
    std::shared_ptr<Material> material;
    VelmoUIMaterialChangeTool* tool = nullptr;
};

// A kind that matches no tool must fail quietly: no inner tool, no error in the log and no
// property written to the material.
TEST_F(MaterialTool, AnUnknownKindLeavesItInert) {
    Start("NoSuchTool");
    EXPECT_EQ(tool->_tool, nullptr);
    EXPECT_FALSE(tool->isInit);
    EXPECT_EQ(capture.Count(LogType::Error), 0u);
    EXPECT_FALSE(material->HasFloat("_Speed"));
}

TEST_F(MaterialTool, SlotsReachTheMaterialWhenTheyChangeEnough) {
    Start("VelmoUIMaterialChangeToolBase");
    ASSERT_NE(tool->_tool, nullptr);
    EXPECT_TRUE(tool->isInit);
    EXPECT_EQ(tool->_tool->material(), material.get()) << "the graphic's tool material adopted";
    EXPECT_EQ(material->GetFloat("_Speed"), 1.0f);
    EXPECT_EQ(material->GetColor("_Tint"), (float4{1.0f, 0.0f, 0.0f, 1.0f}));
    // Integer properties are stored in the material as floats, so 3 is read back as 3.0.
    EXPECT_EQ(material->GetFloat("sampleTimes"), 3.0f);
    EXPECT_EQ(material->GetVector("_Dir"), (float4{1.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(material->HasVector("_ImageBoundary")) << "adopted after the boundary was drawn";
    // The boundary is written when the image rebuilds its vertices, so the material gets it only
    // after this call.
    image->SetVerticesDirty();
    EXPECT_EQ(material->GetVector("_ImageBoundary"), (float4{0.0f, 0.0f, 1.0f, 1.0f})) << "the image's whole texture";
    // Slots as pulled from the elements.
    EXPECT_EQ(tool->_float[0], 1.0f);
    EXPECT_FALSE(tool->floatHide[0]);
    // Only one float element exists, so slot 0 is shown and slot 1 is hidden. There are no texture
    // elements, so even texture slot 0 is hidden.
    EXPECT_TRUE(tool->floatHide[1]);
    EXPECT_EQ(tool->floatLabel[0], "速度");
    EXPECT_TRUE(tool->texHide[0]);

    // Writing 42 behind the tool's back makes a skipped write visible: if the tool wrote again,
    // the value would return to about 1.
    material->SetFloat("_Speed", 42.0f);
    // As a float this is the next value above 1, about 1.00000012, so an exact comparison would
    // see a change and only a tolerance ignores it.
    tool->_float[0] = 1.0f + 1e-7f;
    Runtime::RunFrame(0.02f);
    EXPECT_EQ(material->GetFloat("_Speed"), 42.0f) << "within the tolerance: not written";
    tool->_float[0] = 2.0f;
    tool->_color[0] = {0.0f, 1.0f, 0.0f, 1.0f};
    tool->_int[0] = 4;
    tool->_float[7] = 9.0f; // no element: ignored
    Runtime::RunFrame(0.02f);
    EXPECT_EQ(material->GetFloat("_Speed"), 2.0f);
    EXPECT_EQ(material->GetColor("_Tint"), (float4{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(material->GetFloat("sampleTimes"), 4.0f);

    // UpdateProperty works at once: material and slot are checked without running a frame.
    tool->UpdateProperty("_Dir", float4{0.0f, 0.0f, 1.0f, 0.0f});
    EXPECT_EQ(material->GetVector("_Dir"), (float4{0.0f, 0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(tool->_vector4[0], (float4{0.0f, 0.0f, 1.0f, 0.0f})) << "pulled back into the slot";
    // An integer is accepted for a float property and converted.
    tool->UpdateProperty("_Speed", 3);
    EXPECT_EQ(material->GetFloat("_Speed"), 3.0f);
    // A colour does not fit a float property, so the call changes nothing and the 3 from before
    // stays.
    tool->UpdateProperty("_Speed", Color{}); // a value of another kind
    EXPECT_EQ(material->GetFloat("_Speed"), 3.0f);
}

TEST_F(MaterialTool, TheOuterGlowFollowsThePositionAndSampleKeyword) {
    go->transform().SetLocalPosition({30.0f, -20.0f, 0.0f});
    // Installed before Start, so the tool already sees low texture quality when it wakes; the
    // width scale of 0.5 is checked under this setting.
    VelmoUIOutLighting::IsLowTextureQuality = [] { return true; };
    Start("VelmoUIOutLighting");
    tool->OnValidate(); // forced: keywords from "sampleTimes"
    EXPECT_EQ(material->GetVector("_ImagePos"), (float4{30.0f, -20.0f, 0.0f, 0.0f}));
    // A sample count of 3 selects POWERM alone.
    EXPECT_TRUE(material->IsKeywordEnabled("POWERM"));
    EXPECT_FALSE(material->IsKeywordEnabled("POWERL"));
    EXPECT_EQ(material->GetFloat("_OutLightingWidthScale"), 0.5f);
    go->transform().SetLocalPosition({5.0f, 6.0f, 0.0f});
    Runtime::RunFrame(0.02f);
    EXPECT_EQ(material->GetVector("_ImagePos"), (float4{5.0f, 6.0f, 0.0f, 0.0f}));
    // 5 has no keyword of its own, so the forced refresh must also switch off the POWERM left from
    // 3.
    tool->_int[0] = 5;
    Runtime::RunFrame(0.02f);
    tool->OnValidate();
    for (const char* k : {"POWERL", "POWERM", "POWERH"})
        EXPECT_FALSE(material->IsKeywordEnabled(k)) << k;
}

TEST_F(MaterialTool, TheLightSweepSetsItsTextures) {
    MaterialTexture light{"", "sweep", {}};
    // The second element carries an empty texture, and the tool must skip it rather than register
    // an entry for it.
    tool->texProperties = {{"_LightTexture", "扫光贴图", light}, {"_Other", "x", MaterialTexture{}}};
    tool->_tex[0] = light;
    Start("VelmoUILightSweep");
    tool->OnValidate();
    EXPECT_EQ(material->textures().count("_LightTexture"), 1u);
    EXPECT_EQ(material->textures().at("_LightTexture").asset, "sweep");
    EXPECT_EQ(material->textures().count("_Other"), 0u);
}

TEST_F(MaterialTool, AccumulatedTimeGrowsInWholeHundredths) {
    // Each frame's step is cut down to whole hundredths before it is added. Speed 0.5 gives 0.5 /
    // 60 = 0.0083, cut to 0, so the sum stays 0. Speed 1.5 gives 0.025, cut to 0.02, and 60 frames
    // make 1.2. Rounding to nearest would let the slow case grow.
    for (auto [speed, after60] : {std::pair{0.5f, 0.0f}, std::pair{1.5f, 1.2f}}) {
        GameObject* obj = GameObject::Create("Water");
        auto* r = obj->AddComponent<MeshRenderer>();
        r->material().SetFloat("_ChangeSpeed", speed);
        obj->AddComponent<VelmoMatAccumulatedTime>();
        for (int i = 0; i < 60; ++i)
            Runtime::RunFrame(1.0f / 60.0f);
        EXPECT_NEAR(r->material().GetFloat("_AccumulatedTime"), after60, 1e-4f) << speed;
        // Removes the first object before the next speed is tried, so only one is updated at a
        // time.
        Object::DestroyImmediate(obj);
    }
}

} // namespace
