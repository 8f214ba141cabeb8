/*
 * Checks how the UI adapts to a screen: the resolution chosen from the screen's shape and a
 * match's frame figure, the safe-area insets handed to UIManager, the sorting depth of UI and
 * model objects, and the UI camera's place in a scene camera's stack. Much of the state passes
 * through PlayerPrefs and static fields of UIManager, so the fixture puts those fields back before
 * each test. A fitter test sets up prefs or a screen, runs the fitter directly or over simulated
 * frames, then reads the results back from the same prefs, statics and Screen size.
 */
#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "ui/IphoneXScreenFit.h"
#include "ui/SetUICameraInStack.h"
#include "ui/UIDepthControl.h"
#include "ui/UIManager.h"

namespace {

using Engine::PlayerPrefs;

class ScreenFit : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UIManager::Instance().Reset();
        // The 44 doubles as a marker: a test that still reads it knows the insets have not been
        // measured yet, while 0 shows that they were cleared.
        UIManager::ScreenSafeAreaTop = {0.0f, 44.0f};
        UIManager::ScreenSafeAreaBottom = {0.0f, 0.0f};
        UIManager::IsIphoneX = false;
    }
    void TearDown() override {
        UIManager::Instance().Reset();
        EngineTest::TearDown();
    }
    // A key that was not stored reads like a stored 0, so "no figure" and "figure used up" look
    // the same to the tests.
    static int Pref(const char* key) { return PlayerPrefs::GetInt(key, 0); }
    // Writes all four keys that AdjustFrame works on, so a step inherits no count or level from
    // the one before it.
    static void SetLevel(int frames, int times, int level, int delta) {
        PlayerPrefs::SetInt("FrameCountForMatch", frames);
        PlayerPrefs::SetInt("ADJUST_FRAME_TIMES", times);
        PlayerPrefs::SetInt("ADJUST_FRAME_LAST_VALUE", level);
        PlayerPrefs::SetInt("ADJUST_FRAME_LAST_VALUE_DELTA", delta);
    }
    // The UI root the fitter reads: "UISystem/2DCanvas" with a scaler and a rectangle.
    Engine::GameObject* MakeCanvas(Engine::float2 size) {
        // Returns the root, not the canvas. The fitter is added to this root, and the canvas size
        // becomes the numerator of the canvas-to-screen ratios.
        Engine::GameObject* root = Engine::GameObject::Create("UISystem");
        Engine::GameObject* canvas = Engine::GameObject::Create("2DCanvas");
        canvas->transform().SetParent(&root->transform());
        canvas->AddComponent<Engine::CanvasScaler>();
        canvas->AddComponent<Engine::RectTransform>()->sizeDelta = size;
        return root;
    }
};

// Rows are filled by position and all four fields are ints, so reordering the fields would change
// a row's meaning without a compile error.
struct MatchStep {
    int frames;
    int level, delta, times;
};

// Each match's figure in turn, and the level, step and count it leaves.
TEST_F(ScreenFit, LevelFollowsTheMatchFigures) {
    // The rows depend on their order, because level, step and count carry over in PlayerPrefs. The
    // third row starts from level -24 and step -24: the new step is 12, the level -24 + 12 = -12.
    // The fifth steps by -3 from -6 to -9.
    const MatchStep steps[] = {
        {30, -24, -24, 1},                  // low frame rate: lowered by 24
        {30, -24, -24, 2},                  // already below -23: no change, still counted
        {50, -12, 12, 3},                   // good after lowering: raised by half the last step
        {50, -6, 6, 4},    {30, -9, -3, 5}, // low again: lowered by half the last step
        {40, -9, -3, 6},                    // between the thresholds: no change
        {0, -9, -3, 6},                     // no figure: not counted
    };
    IphoneXScreenFit fit;
    for (const MatchStep& s : steps) {
        SCOPED_TRACE(s.frames);
        PlayerPrefs::SetInt("FrameCountForMatch", s.frames);
        IphoneXScreenFit::Adjustment a = fit.AdjustFrame();
        EXPECT_EQ(Pref("ADJUST_FRAME_LAST_VALUE"), s.level);
        EXPECT_EQ(Pref("ADJUST_FRAME_LAST_VALUE_DELTA"), s.delta);
        EXPECT_EQ(Pref("ADJUST_FRAME_TIMES"), s.times);
        // The figure is used up by the call, so one match cannot be evaluated twice.
        EXPECT_EQ(Pref("FrameCountForMatch"), 0);
        // The level is a multiple of 9 × 16: -24 gives -216 by -384, which takes 720 × 1480 down
        // to 504 × 1096.
        EXPECT_EQ(a.width, 9 * s.level);
        EXPECT_EQ(a.height, 16 * s.level);
        // Holds for the last row too, which had no figure: the flag tells that a level other than
        // 0 is in force, not that this call changed it.
        EXPECT_TRUE(a.adjusted);
    }
}

TEST_F(ScreenFit, TenMatchesAtMostAreEvaluatedAndTheLevelPersists) {
    // A figure of 30 would lower the level, but with the count already at 10 neither moves.
    SetLevel(30, 10, 0, 0);
    IphoneXScreenFit fit;
    IphoneXScreenFit::Adjustment a = fit.AdjustFrame();
    EXPECT_FALSE(a.adjusted);
    EXPECT_EQ(Pref("ADJUST_FRAME_TIMES"), 10);
    EXPECT_EQ(Pref("ADJUST_FRAME_LAST_VALUE"), 0);

    SetLevel(40, 0, 0, 0);
    EXPECT_FALSE(fit.AdjustFrame().adjusted);
    EXPECT_EQ(Pref("ADJUST_FRAME_TIMES"), 1);

    SetLevel(30, 0, 0, 0);
    fit.AdjustFrame();
    PlayerPrefs::Reload(); // a later start of the app
    EXPECT_EQ(Pref("ADJUST_FRAME_LAST_VALUE"), -24);
    // The stored level alone is enough here; no new figure was set.
    EXPECT_TRUE(fit.AdjustFrame().adjusted);
}

struct ResolutionCase {
    int screenW, screenH, frames, level;
    int appliedW, appliedH; // 0: nothing applied
};

class Resolution : public ScreenFit, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(Resolution, ChosenAndApplied) {
    const ResolutionCase& c = GetParam();
    Engine::Screen::SetResolution(c.screenW, c.screenH);
    // The count of 0 leaves room for an evaluation, so a figure of 30 lowers the level within the
    // same call that picks the resolution.
    SetLevel(c.frames, 0, c.level, 0);
    IphoneXScreenFit fit;
    fit.setDesignContentScale();
    // Set even when the choice leaves the screen alone, so it marks that the choice ran, not that
    // it was applied.
    EXPECT_TRUE(fit.startDesign);
    if (c.appliedW == 0) {
        EXPECT_EQ(fit.lastScaleWidth, 0);
        EXPECT_EQ(Engine::Screen::width(), c.screenW);
        return;
    }
    EXPECT_EQ(fit.scaleWidth, c.appliedW);
    EXPECT_EQ(fit.scaleHeight, c.appliedH);
    EXPECT_EQ(Engine::Screen::width(), c.appliedW);
    EXPECT_EQ(Engine::Screen::height(), c.appliedH);
    // Nothing new: the same choice is not applied again.
    fit.setDesignContentScale();
    // The second call starts from the already reduced screen and must not shrink it further.
    EXPECT_EQ(Engine::Screen::width(), c.appliedW);
}

// Against the 720 × 1480 design, 1080 × 2400 needs a height of 720 × 2400 / 1080 = 1600, or 504 ×
// 2400 / 1080 = 1120 once lowered. For 1440 × 2560 the width is 1480 × 1440 / 2560 = 832.5, cut to
// 832 before it is made odd.
INSTANTIATE_TEST_SUITE_P(
    Cases, Resolution,
    ::testing::Values(ResolutionCase{1080, 2400, 0, 0, 721, 1600},  // taller: height widened, width to odd
                      ResolutionCase{1080, 2400, 30, 0, 505, 1120}, // lowered by 24: 504 × 1096 before widening
                      ResolutionCase{1440, 2560, 0, 0, 833, 1480},  // wider: width widened (832), to odd
                      ResolutionCase{720, 1480, 0, 0, 0, 0},        // the design itself: not smaller, nothing
                      ResolutionCase{540, 1110, 0, 0, 0, 0}));      // smaller screen: the design is kept out

TEST_F(ScreenFit, SettleMeasuresTheInsetsAfterTheResolution) {
    Engine::Screen::SetResolution(720, 1480);
    // The area starts 40 above the bottom and is 1380 high, which leaves 1480 - 40 - 1380 = 60 at
    // the top.
    Engine::Screen::SetSafeArea({0.0f, 40.0f, 720.0f, 1380.0f});
    Engine::GameObject* root = MakeCanvas({720.0f, 1480.0f});
    auto* fit = root->AddComponent<IphoneXScreenFit>();
    // After 0.15 s the choice is still pending; the next ten frames bring the total to 0.65 s, by
    // which time it has run.
    Frames(3, 0.05f);
    EXPECT_FALSE(fit->startDesign);
    EXPECT_EQ(UIManager::ScreenSafeAreaTop.y, 44.0f);
    Frames(10, 0.05f);
    EXPECT_TRUE(fit->startDesign);
    EXPECT_TRUE(fit->isIphoneX);
    EXPECT_TRUE(UIManager::IsIphoneX);
    EXPECT_FLOAT_EQ(UIManager::ScreenSafeAreaTop.y, 60.0f);
    EXPECT_FLOAT_EQ(UIManager::ScreenSafeAreaBottom.y, 40.0f);
    EXPECT_FLOAT_EQ(UIManager::CanvasRectDivScreenHeight, 1.0f);
    EXPECT_FALSE(fit->matchWidth);
    EXPECT_EQ(fit->uiCanvasScaler->matchWidthOrHeight, 1.0f);
}

TEST_F(ScreenFit, NarrowScreenWithoutInsetMatchesWidthAndClearsTheVectors) {
    Engine::Screen::SetResolution(1080, 2400);
    Engine::GameObject* root = MakeCanvas({720.0f, 1600.0f});
    auto* fit = root->AddComponent<IphoneXScreenFit>();
    Frames(12, 0.05f);
    EXPECT_TRUE(fit->matchWidth);
    // 0 makes the scaler follow the width and 1 the height. Here 1080 / 2400 = 0.45 is narrower
    // than the design's 720 / 1480, about 0.49.
    EXPECT_EQ(fit->uiCanvasScaler->matchWidthOrHeight, 0.0f);
    EXPECT_FALSE(UIManager::IsIphoneX);
    EXPECT_EQ(UIManager::ScreenSafeAreaTop.y, 0.0f);
    EXPECT_EQ(UIManager::ScreenSafeAreaBottom.y, 0.0f);
    // The divisor is the applied width of 721, not the 1080 the screen started with.
    EXPECT_FLOAT_EQ(UIManager::CanvasRectDivScreenWidth, 720.0f / 721.0f);
}

TEST_F(ScreenFit, ResumeRunsTheChoiceAgainOnceItHasRun) {
    Engine::Screen::SetResolution(1080, 2400);
    Engine::GameObject* root = MakeCanvas({720.0f, 1600.0f});
    auto* fit = root->AddComponent<IphoneXScreenFit>();
    Frames(12, 0.05f);
    ASSERT_EQ(Engine::Screen::width(), 721);
    PlayerPrefs::SetInt("FrameCountForMatch", 30);
    Engine::Application::NotifyPause(true);
    Frames(1);
    // Going into the pause must leave the figure unread; it is used on the way back.
    EXPECT_EQ(Pref("FrameCountForMatch"), 30);
    Engine::Application::NotifyPause(false);
    Frames(1);
    // Both notifications count, the pause and the resume.
    EXPECT_EQ(fit->ApplicationPauseCount, 2);
    EXPECT_EQ(Pref("ADJUST_FRAME_LAST_VALUE"), -24);
    EXPECT_LT(Engine::Screen::width(), 721);
}

TEST_F(ScreenFit, DepthOnAUIObjectOwnsCanvasAndRaycaster) {
    Engine::GameObject* go = Engine::GameObject::Create("panel");
    auto* depth = go->AddComponent<UIDepthControl>();
    depth->depth(12);
    auto* canvas = go->GetComponent<Engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 12);
    EXPECT_TRUE(go->GetComponent<Engine::GraphicRaycaster>());
    Engine::Object::DestroyImmediate(depth);
    Frames(1); // the canvas and raycaster go with the frame's destructions
    EXPECT_FALSE(go->GetComponent<Engine::Canvas>());
    EXPECT_FALSE(go->GetComponent<Engine::GraphicRaycaster>());

    Engine::GameObject* model = Engine::GameObject::Create("model");
    Engine::GameObject* child = Engine::GameObject::Create("part");
    child->transform().SetParent(&model->transform());
    auto* renderer = child->AddComponent<Engine::Renderer>();
    auto* d3 = model->AddComponent<UIDepthControl>();
    // Has to be set before the depth: with the default, the depth goes to a canvas on the object
    // itself instead of to the renderers below it.
    d3->isUI = false;
    d3->depth(5);
    EXPECT_EQ(renderer->sortingOrder, 5);
    Engine::Object::DestroyImmediate(model);
}

TEST_F(ScreenFit, UICameraJoinsTheSceneCameraStack) {
    Engine::GameObject* uiCam = Engine::GameObject::Create("UICamera");
    Engine::Camera* ui = uiCam->AddComponent<Engine::Camera>();
    // The UI camera must be known, and the scene camera present, before SetUICameraInStack is
    // added: the stack is checked right afterwards, without a frame in between.
    UIManager::Instance().uiCamera = uiCam;
    Engine::GameObject* scene = Engine::GameObject::Create("Main");
    Engine::Camera* cam = scene->AddComponent<Engine::Camera>();
    scene->AddComponent<SetUICameraInStack>();
    ASSERT_EQ(cam->cameraStack.size(), 1u);
    EXPECT_EQ(cam->cameraStack[0].Get(), ui);

    Engine::GameObject* bare = Engine::GameObject::Create("NoCamera");
    bare->AddComponent<SetUICameraInStack>(); // no camera here: nothing to do
    UIManager::Instance().uiCamera = nullptr;
    Engine::GameObject* other = Engine::GameObject::Create("Other");
    Engine::Camera* cam2 = other->AddComponent<Engine::Camera>();
    other->AddComponent<SetUICameraInStack>();
    EXPECT_TRUE(cam2->cameraStack.empty());
}

} // namespace
