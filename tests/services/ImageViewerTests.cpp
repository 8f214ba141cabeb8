/*
 * Drives the full-screen image viewer with simulated touches, mouse input and frames, and checks
 * how it sizes, zooms and closes. The fixture builds a chain of panel, content, area and image,
 * and hands it to a ShowImageManager on a separate object. Tests open the viewer with SetImage,
 * feed input, run frames and read back sizeDelta, ShowIndex and whether the panel is active. Input
 * takes effect when a frame runs, so it must be set before the frame. ShowIndex is 2 on opening, 1
 * after a frame and 0 once a tap has closed the viewer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "platform/native/Device.h"
#include "platform/sdk/ZendeskSdk.h"
#include "services/ShowImageManager.h"
#include "services/ZendeskHtmlComponent.h"
#include "services/ZendeskManager.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Engine::float2;
using Engine::Input;
using Engine::RectTransform;
using Engine::Touch;
using Engine::TouchPhase;
using Zendesk::UI::ShowImageManager;

// The renderer's kinds are the SDK's numbers.
static_assert(static_cast<int>(ZendeskHtmlComponentType::IMAGE) == 3 &&
              static_cast<int>(ZendeskHtmlComponentType::LINEBREAK) == 4);

// Size factor for a frame in which the fingers move apart: 1000 x 500 becomes 1020 x 510, and the
// next such frame multiplies that result again.
constexpr float kSpread = 1.0f + 0.02f;
// Not the inverse of kSpread: 1.02 x 0.98 is 0.9996, so one spread and one pinch would end just
// below the start if the fitted size did not stop them.
constexpr float kPinch = 1.0f - 0.02f;

// Four zero bytes per pixel, so a 2000 x 1000 image holds 8,000,000 bytes. Tests use the returned
// pointer without deleting it.
Engine::Texture2D* Image(int w, int h) {
    return Engine::Asset::Adopt(std::make_unique<Engine::Texture2D>(
        "shot", w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0)));
}

// A viewer on a 1000 x 2000 panel, as on a phone held upright.
class ImageViewer : public EngineTest::EngineTest {
protected:
    // The editor flag goes off so that touches drive the viewer. The viewer sits on its own object
    // outside the panel, so hiding the panel does not switch it off. The panel is hidden at the
    // end, so a true Open() later proves that SetImage showed it.
    void SetUp() override {
        EngineTest::SetUp();
        Native::Device::Update([](Native::DeviceFacts& f) { f.isEditor = false; });
        auto rect = [](const char* name, Engine::Transform* parent) {
            return Engine::GameObject::Create(name, parent)->AddComponent<RectTransform>();
        };
        panel = rect("ShowImagePanel", nullptr);
        panel->sizeDelta = {1000.0f, 2000.0f};
        content = rect("Content", &panel->transform());
        area = rect("RawImagePanel", &content->transform());
        imageRect = rect("RawImage", &area->transform());
        viewer = Engine::GameObject::Create("Viewer")->AddComponent<ShowImageManager>();
        viewer->ShowImagePanel = panel;
        viewer->ContentPanel = content;
        viewer->RawImagePanel = area;
        viewer->RawImage = imageRect->gameObject()->AddComponent<Engine::RawImage>();
        panel->gameObject()->SetActive(false);
    }
    void TearDown() override {
        Native::Device::Reset();
        EngineTest::TearDown();
    }
    // One frame with these fingers down.
    void Fingers(std::vector<Touch> touches) {
        Input::SetTouches(std::move(touches));
        Frames(1);
    }
    bool Open() const { return panel->gameObject()->activeSelf(); }

    RectTransform* panel = nullptr;
    RectTransform* content = nullptr;
    RectTransform* area = nullptr;
    RectTransform* imageRect = nullptr;
    ShowImageManager* viewer = nullptr;
};

TEST_F(ImageViewer, FitsTheImageIntoThePanel) {
    EXPECT_EQ(ShowImageManager::Instance, viewer);
    viewer->SetImage(Image(2000, 1000));
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Input::multiTouchEnabled());
    EXPECT_EQ(viewer->ShowIndex, 2);
    // The smaller of 1000/2000 and 2000/1000 is the scale: 0.5 turns 2000 x 1000 into 1000 x 500.
    EXPECT_EQ(area->sizeDelta, (float2{1000.0f, 500.0f}));
    EXPECT_EQ(viewer->startSize, (float2{1000.0f, 500.0f}));
    EXPECT_EQ(content->sizeDelta, (float2{1000.0f, 2000.0f}));
    EXPECT_EQ(imageRect->sizeDelta, (float2{2000.0f, 1000.0f})); // native size

    // A tall image fits the height instead; an image without pixels is refused.
    viewer->SetImage(Image(100, 800));
    // The scale is the smaller of 1000/100 and 2000/800, which is 2.5, so a small image is
    // enlarged to the fit.
    EXPECT_EQ(area->sizeDelta, (float2{250.0f, 2000.0f}));
    viewer->SetImage(nullptr);
    EXPECT_EQ(area->sizeDelta, (float2{250.0f, 2000.0f}));
    Frames(1);
    EXPECT_EQ(viewer->ShowIndex, 1);
}

// Spreading grows the image 2 % a frame; pinching shrinks it back, never below the fit.
TEST_F(ImageViewer, PinchZoomsAboveTheFittedSize) {
    viewer->SetImage(Image(2000, 1000));
    // The first frame with two fingers gives the distance to compare with, 200 here, and changes
    // no size.
    Fingers({{0, {400.0f, 1000.0f}, TouchPhase::Began}, {1, {600.0f, 1000.0f}, TouchPhase::Began}});
    EXPECT_EQ(area->sizeDelta, (float2{1000.0f, 500.0f}));
    Fingers({{0, {300.0f, 1000.0f}, TouchPhase::Moved}, {1, {700.0f, 1000.0f}, TouchPhase::Moved}});
    EXPECT_EQ(area->sizeDelta, (float2{1000.0f, 500.0f} * kSpread));
    Fingers({{0, {200.0f, 1000.0f}, TouchPhase::Moved}, {1, {800.0f, 1000.0f}, TouchPhase::Moved}});
    const float2 grown = float2{1000.0f, 500.0f} * kSpread * kSpread;
    EXPECT_EQ(area->sizeDelta, grown);
    // The content follows the zoomed width of 1040.4 but keeps the panel's height, as the area is
    // just 520.2 high.
    EXPECT_EQ(content->sizeDelta, (float2{grown.x, 2000.0f}));
    Fingers({{0, {250.0f, 1000.0f}, TouchPhase::Moved}, {1, {750.0f, 1000.0f}, TouchPhase::Moved}});
    EXPECT_EQ(area->sizeDelta, grown * kPinch);
    // The fingers stay 500 apart, and a distance that does not grow still shrinks the image:
    // 1019.592 x 0.98 is about 999.2, which the fit raises to 1000. The second pass shows that it
    // stays there.
    for (int i = 0; i < 2; ++i)
        Fingers({{0, {250.0f, 1000.0f}, TouchPhase::Moved}, {1, {750.0f, 1000.0f}, TouchPhase::Moved}});
    EXPECT_EQ(area->sizeDelta, (float2{1000.0f, 500.0f}));
    EXPECT_TRUE(Open());
}

// A tap closes the viewer, a drag does not, and neither does the tap that opened it.
TEST_F(ImageViewer, TapClosesDragDoesNot) {
    viewer->SetImage(Image(2000, 1000));
    Fingers({{0, {1.0f, 0.0f}, TouchPhase::Ended}}); // the opening tap's release
    EXPECT_TRUE(Open());
    struct Case {
        float moved;
        bool closes;
    };
    // A movement of 5 counts as a drag, a movement of 1 still as a tap. The drag leaves the viewer
    // open, so the second case starts by setting an image on an open viewer.
    for (const Case c : {Case{5.0f, false}, Case{1.0f, true}}) {
        viewer->SetImage(Image(2000, 1000));
        // Takes ShowIndex from 2 to 1. A release while it is still 2 is ignored as the end of the
        // opening tap.
        Frames(1);
        Fingers({{0, {100.0f, 100.0f}, TouchPhase::Began}});
        Fingers({{0, {100.0f + c.moved, 100.0f}, TouchPhase::Moved}});
        Fingers({{0, {100.0f + c.moved, 100.0f}, TouchPhase::Ended}});
        EXPECT_EQ(Open(), !c.closes) << c.moved;
        EXPECT_EQ(viewer->ShowIndex, c.closes ? 0 : 1) << c.moved;
        Fingers({});
    }
}

// In the editor the wheel zooms by 20 % and a click closes.
TEST_F(ImageViewer, EditorWheelAndClick) {
    Native::Device::Update([](Native::DeviceFacts& f) { f.isEditor = true; });
    viewer->SetImage(Image(2000, 1000));
    EXPECT_FALSE(Input::multiTouchEnabled());
    Frames(1);
    Input::ScrollMouseWheel({0.0f, 1.0f});
    Frames(1);
    const float2 zoomed = float2{1000.0f, 500.0f} * (1.0f + 0.2f);
    EXPECT_EQ(area->sizeDelta, zoomed);
    Frames(1); // no movement, no change
    EXPECT_EQ(area->sizeDelta, zoomed);
    // Three notches still make one 20 % step: 1200 x 0.8 is 960, which is raised to the fitted
    // 1000.
    Input::ScrollMouseWheel({0.0f, -3.0f});
    Frames(1);
    EXPECT_EQ(area->sizeDelta, (float2{1000.0f, 500.0f})); // 960 wide would be below the fit
    // Press and release come in separate frames at the same spot, so the viewer sees a click
    // without movement.
    Input::SetMousePosition({50.0f, 50.0f, 0.0f});
    Input::PressMouseButton(0);
    Frames(1);
    Input::ReleaseMouseButton(0);
    Frames(1);
    EXPECT_FALSE(Open());
}

// Opening the help centre hides the viewer; without a viewer it opens all the same.
TEST_F(ImageViewer, HelpCenterHidesTheViewer) {
    // The SDK's state is static, so tabs opened by an earlier test could otherwise show up in
    // openedTabs.
    Sdk::ZendeskSdk::Reset();
    viewer->SetImage(Image(2000, 1000));
    ZendeskManager::ShowHelpCenter("", {}, "faq");
    EXPECT_FALSE(Open());
    // Takes effect without a frame, so Instance is already null when the next call looks for a
    // viewer.
    Engine::Object::DestroyImmediate(viewer->gameObject());
    EXPECT_EQ(ShowImageManager::Instance, nullptr);
    ZendeskManager::ShowHelpCenter("", {}, "home");
    EXPECT_EQ(Sdk::ZendeskSdk::State().openedTabs, (std::vector<std::string>{"faq", "home"}));
}

} // namespace
