/*
 * Binds script functions to UI event components, then raises events from C++ and compares what the
 * scripts logged. Most pointer events are direct calls on the component, while long presses and
 * touches need frames to run, because they depend on elapsed time or on the mouse state. The
 * script state, the log and the captured engine messages come from the shared fixture, and TakeLog
 * gives the entries since it was last called, joined by spaces. The last fixture stacks objects
 * under a canvas to check how events pass through the top one.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Toggle.h"
#include "tests/ui/UITestFixture.h"
#include "ui/UIDragManager.h"
#include "ui/UIEventManager.h"
#include "ui/UIEventsPassTool.h"
#include "ui/UIOnPressEvent.h"
#include "ui/UIRaycastArea.h"

namespace {

// One UI object "Btn" (100 × 100 around the origin) with its event component, bound
// from the script as `ev`, and a script helper note(...) that logs its arguments.
class Events : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The mouse is parked far outside the 100 × 100 object, so frames run by a test see no
        // pointer over it unless the test moves it.
        Engine::Input::SetMousePosition({500.0f, 500.0f, 0.0f});
        go = Engine::GameObject::Create("Btn");
        go->AddComponent<Engine::RectTransform>();
        // The object must exist by this name before the script looks it up. Get then supplies the
        // component that C++ fetches below. In note, ipairs stops at the first nil, so arguments
        // after a nil are not logged; an object is logged by its name, as in "long,Btn".
        Run("btn = Engine.GameObject.Find('Btn') ev = UIEventManager.Get(btn) "
            "function note(...) local t = {} for i, v in ipairs({...}) do "
            "t[i] = type(v) == 'userdata' and (v.name or 'data') or tostring(v) end "
            "log[#log + 1] = table.concat(t, ',') end");
        ev = go->GetComponent<UIEventManager>();
        Engine::Runtime::RunFrame(0.02f); // starts the component
    }
    void TearDown() override {
        // This flag is static, so a value set by one click case would otherwise carry over into
        // later tests.
        UIEventManager::disableSingleClickForall = false;
        UIFixture::TearDown();
    }
    // The default id of -1 is the left mouse button, which counts as a primary pointer.
    static Engine::PointerEventData Pointer(int id = -1) {
        Engine::PointerEventData data;
        data.pointerId = id;
        return data;
    }

    Engine::GameObject* go = nullptr;
    UIEventManager* ev = nullptr;
};

TEST_F(Events, ALongPressFiresOncePerPressAndExitCancelsIt) {
    Run("ev:onLongClick(function(o) note('long', o) end) ev:onUp(function(o) note('up') end)");
    ev->OnPointerDown(Pointer());
    // Two frames of 0.1 s reach the 0.2 s threshold on the second one. The 0.5 s frame after that
    // would be long enough for a repeat, but none may come.
    Engine::Runtime::RunFrame(0.1f);
    EXPECT_EQ(TakeLog(), "");
    Engine::Runtime::RunFrame(0.1f);
    Engine::Runtime::RunFrame(0.5f);
    EXPECT_EQ(TakeLog(), "long,Btn") << "0.2 s held, once";
    ev->OnPointerUp(Pointer());
    ev->OnPointerDown(Pointer());
    Engine::Runtime::RunFrame(0.25f);
    EXPECT_EQ(TakeLog(), "up long,Btn") << "a new press re-arms it";
    ev->OnPointerDown(Pointer());
    ev->OnPointerExit(Pointer());
    // This frame is well past the threshold, so silence shows that the exit disarmed the press.
    // The exit does not run the up callback either.
    Engine::Runtime::RunFrame(0.5f);
    EXPECT_EQ(TakeLog(), "") << "leaving cancels without a release";
}

struct ClickCase {
    const char* name;
    int pointerId;
    // Either switch, the static one or the one on the object, is enough to let a secondary pointer
    // through; reported is the expected outcome.
    bool forAll, single, reported;
};

class Clicks : public Events, public ::testing::WithParamInterface<ClickCase> {};

// Ids -1 and 0 pass with both switches off, while id 1 needs one of them. The flags are set before
// the click because they are consulted when it arrives.
TEST_P(Clicks, OnlyThePrimaryPointerUnlessSwitchedOff) {
    const ClickCase& c = GetParam();
    UIEventManager::disableSingleClickForall = c.forAll;
    ev->disableSingleClick = c.single;
    Run("ev:onClick(function(o) note('click', o) end)");
    ev->OnPointerClick(Pointer(c.pointerId));
    EXPECT_EQ(TakeLog(), c.reported ? "click,Btn" : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, Clicks,
                         ::testing::Values(ClickCase{"FirstFinger", 0, false, false, true},
                                           ClickCase{"LeftMouse", -1, false, false, true},
                                           ClickCase{"SecondFinger", 1, false, false, false},
                                           ClickCase{"SecondFingerForAll", 1, true, false, true},
                                           ClickCase{"SecondFingerThisObject", 1, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Events, StoredCallbacksAreReplacedAndRemoved) {
    // A pointer event holds one callback: binding f drops the function that would log 'old', and
    // the getter hands back the very same function value.
    Run("f = function(o) note('click') end ev:onClick(function() note('old') end) assert(ev:onClick(f)) "
        "assert(ev:getCkickFun() == f) ev:onDown(function(o) note('down') end) ev:onDrop(function(o) note('drop') "
        "end)");
    ev->OnPointerClick(Pointer());
    ev->OnPointerDown(Pointer());
    ev->OnDrop(Pointer());
    EXPECT_EQ(TakeLog(), "click down drop");
    Run("ev:removeClick() ev:removeDown() ev:removeDrop()");
    ev->OnPointerClick(Pointer());
    ev->OnPointerDown(Pointer());
    ev->OnDrop(Pointer());
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(Events, ControlListenersNeedTheControlAndAddUp) {
    // With no input field, toggle, slider or scroll rect on the object, each binding returns false
    // instead of raising an error, and so does the removal.
    Run("assert(ev:onValueChanged(note) == false) assert(ev:ToggleOnValueChanged(note) == false) "
        "assert(ev:SliderOnValueChanged(note) == false) assert(ev:ScrollOnValueChanged(note) == false) "
        "assert(ev:onEndEdit(note) == false) assert(ev:removeValueChanged() == false)");
    auto* field = go->AddComponent<Engine::InputField>();
    auto* toggle = go->AddComponent<Engine::Toggle>();
    auto* slider = go->AddComponent<Engine::Slider>();
    // Control events add listeners where pointer events replace them. Two value listeners and one
    // end-edit listener give "hi" three times; the toggle passes its object as well as the value,
    // the slider just the value.
    Run("assert(ev:onValueChanged(note)) ev:onValueChanged(note) ev:onEndEdit(note) "
        "ev:ToggleOnValueChanged(note) ev:SliderOnValueChanged(note)");
    field->SetText("hi");
    field->EndEdit();
    toggle->SetIsOn(true);
    slider->SetValue(0.5f);
    EXPECT_EQ(TakeLog(), "hi hi hi Btn,true 0.5") << "a second binding adds a listener";
    Run("ev:removeAllEvent()");
    field->SetText("again");
    field->EndEdit();
    toggle->SetIsOn(false);
    slider->SetValue(0.25f);
    EXPECT_EQ(TakeLog(), "again") << "removeAllEvent leaves the end-edit listener";
}

// The script receives the position, the change since the last report and whether the touch has
// ended.
TEST_F(Events, ATouchReportsEachMoveOnceAndItsEnd) {
    Run("ev:onTouch(function(p, d, e) note(p.x, p.y, d.x, d.y, e) end)");
    Engine::Input::SetMousePosition({10.0f, 10.0f, 0.0f});
    Engine::Input::PressMouseButton(0);
    Engine::Runtime::RunFrame(0.02f);
    Engine::Input::SetMousePosition({14.0f, 7.0f, 0.0f});
    Engine::Runtime::RunFrame(0.02f);
    // The mouse has not moved since the previous frame, so this frame must add no entry.
    Engine::Runtime::RunFrame(0.02f);
    // The release is reported although x = 200 lies outside the object: a touch that began inside
    // is followed to its end. The change is 200 - 14 = 186.
    Engine::Input::SetMousePosition({200.0f, 7.0f, 0.0f});
    Engine::Input::ReleaseMouseButton(0);
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_EQ(TakeLog(), "10.0,10.0,0.0,0.0,false 14.0,7.0,4.0,-3.0,false 200.0,7.0,186.0,0.0,true");
    Engine::Input::PressMouseButton(0);
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_EQ(TakeLog(), "") << "a press outside the object starts no touch";
}

TEST_F(Events, ClickInScrollUsesTheButtonAndStopsTheComponent) {
    Run("ev:OnClickInScroll(note)");
    // The component stays enabled when there is no button to take the click over; otherwise it
    // would be switched off with nothing bound in its place.
    EXPECT_TRUE(ev->enabled()) << "no button: nothing bound";
    auto* button = go->AddComponent<Engine::Button>();
    Run("f = function(o) note('scroll', o) end ev:OnClickInScroll(f) assert(ev:getCkickFun() == f)");
    EXPECT_FALSE(ev->enabled());
    // The click now goes through the button's own event, which works with the event component
    // disabled.
    button->Click();
    EXPECT_EQ(TakeLog(), "scroll,Btn");
}

TEST_F(Events, GetWithoutAnObjectIsLoggedAndNil) {
    // Each Get(nil) logs one error and returns nil, which makes the two counted below. Get on an
    // object that already has the component returns that same one.
    Run("assert(UIEventManager.Get(nil) == nil) assert(UIDragManager.Get(nil) == nil) "
        "assert(UIEventManager.Get(btn) == ev)");
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 2u);
    EXPECT_TRUE(capture.Contains("对象为空"));
}

TEST_F(Events, CallbacksThatRemoveFailOrOutliveTheirObjectAreSafe) {
    // The handler removes itself and binds a successor while it is still running. It must finish
    // and log 'first'; the successor starts with the next click.
    Run("ev:onClick(function(o) ev:removeAllEvent() ev:onClick(function() note('new') end) note('first') end)");
    ev->OnPointerClick(Pointer());
    ev->OnPointerClick(Pointer());
    // An error inside a callback is logged and does not travel up into the C++ caller.
    Run("ev:onDown(function() error('down failed') end)");
    ev->OnPointerDown(Pointer());
    EXPECT_EQ(TakeLog(), "first new");
    EXPECT_TRUE(capture.Contains("down failed"));
    // The object dies while a script still holds its component and the toggle's listener.
    go->AddComponent<Engine::Toggle>();
    Run("ev:ToggleOnValueChanged(note) Engine.Object.DestroyImmediate(btn)");
    // A frame after the destruction shows that nothing still tries to update the dead component.
    Engine::Runtime::RunFrame(0.02f);
    // The script's reference is now stale. Using it has to raise a script error that pcall can
    // catch and that names the type.
    Run("ok, err = pcall(function() ev:onClick(note) end)");
    EXPECT_FALSE(*state->GetValue("ok").GetIf<bool>());
    EXPECT_NE(state->GetValue("err").AsText().value_or("").find("UIEventManager"), std::string::npos);
}

TEST_F(Events, AClosedStateLeavesTheCallbacksInert) {
    Run("ev:onClick(note) ev:onLongClick(note)");
    // The component outlives the script state here. Its stored callbacks belong to the closed
    // state, so the click, the press and the long press that falls due in the frame must be
    // skipped silently.
    state->Close();
    ev->OnPointerClick(Pointer());
    ev->OnPointerDown(Pointer());
    Engine::Runtime::RunFrame(0.5f);
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
}

TEST_F(Events, DragsAndPressesReachTheirScripts) {
    Run("dm = UIDragManager.Get(btn) dm:onBeginDrag(function(d) note('begin', d.position.x) end) "
        "dm:onDrag(function(d) note('drag', d.delta.x) end) dm:onEndDrag(function(d) note('end') end)");
    Engine::PointerEventData data;
    data.position = {3.0f, 4.0f};
    data.delta = {2.0f, 0.0f};
    using P = Engine::ScrollRect::DragPhase;
    // The phases are sent through the scroll rect's dispatcher, so this also checks that it finds
    // the drag component on the object.
    Engine::ScrollRect::ExecuteDrag(go, P::Begin, data);
    Engine::ScrollRect::ExecuteDrag(go, P::Drag, data);
    Engine::ScrollRect::ExecuteDrag(go, P::End, data);
    EXPECT_EQ(TakeLog(), "begin,3.0 drag,2.0 end");
    Run("dm:removeDrag()");
    Engine::ScrollRect::ExecuteDrag(go, P::Drag, data);
    EXPECT_EQ(TakeLog(), "");

    auto* press = go->AddComponent<UIOnPressEvent>();
    // Neither script function is assigned yet, and the press adds nothing to the log.
    press->OnPointerDown(Pointer()); // unset: skipped
    // This component has no script-side getter here, so it is handed over as a global whose
    // function fields the script can assign.
    Lua::Push(state->L(), press);
    lua_setglobal(state->L(), "press");
    Run("press.onDownLuaFun = function(o) note('down', o) end press.onUpLuaFun = function(o) note('up') end");
    press->OnPointerDown(Pointer());
    press->OnPointerUp(Pointer());
    // Leaving counts as a release for this component, so one press followed by up and exit logs
    // 'up' twice.
    press->OnPointerExit(Pointer());
    EXPECT_EQ(TakeLog(), "down,Btn up up");
}

TEST_F(Events, ARaycastAreaDrawsNothing) {
    auto* area = go->AddComponent<UIRaycastArea>();
    // The area can take pointer hits without a mesh; the forwarding tests rely on it for that.
    area->Rebuild();
    EXPECT_TRUE(area->vertices().empty());
}

// Under the 2D canvas: "Below", "Below2" (each with an invisible area and event
// bindings that log), then the forwarding object "Top" over both.
class Forwarding : public Events {
protected:
    void SetUp() override {
        Events::SetUp();
        Engine::GameObject* canvas = Engine::GameObject::Create("2DCanvas");
        ui().canvas2D = canvas;
        // Sibling order is stacking order: a later child lies over an earlier one. Top therefore
        // covers both, and Below2 is hit before Below.
        for (const char* name : {"Below", "Below2", "Top"}) {
            Engine::GameObject* g = Engine::GameObject::Create(name, &canvas->transform());
            g->AddComponent<Engine::RectTransform>();
            g->AddComponent<UIRaycastArea>();
        }
        top = Engine::GameObject::Find("Top")->AddComponent<UIEventsPassTool>();
        Run("for _, n in ipairs({'Below', 'Below2'}) do local e = UIEventManager.Get(Engine.GameObject.Find(n)) "
            "e:onDown(function(o) note('down', o) end) e:onUp(function(o) note('up', o) end) "
            "e:onClick(function(o) note('click', o) end) end");
    }
    UIEventsPassTool* top = nullptr;
};

TEST_F(Forwarding, ReachesTheObjectsUnderneathTopmostFirst) {
    top->OnPointerDown(Pointer());
    top->OnPointerUp(Pointer());
    top->OnPointerClick(Pointer());
    EXPECT_EQ(TakeLog(), "down,Below2 down,Below up,Below2 up,Below click,Below2 click,Below");
    // With this set, the forward stops after the uppermost object underneath, so Below gets
    // neither the press nor the click.
    top->OnlyPassFirst = true;
    top->OnPointerDown(Pointer());
    top->OnPointerClick(Pointer());
    EXPECT_EQ(TakeLog(), "down,Below2 click,Below2");
}

TEST_F(Forwarding, AClickReachesOnlyWhatThePressReached) {
    Engine::GameObject* below = Engine::GameObject::Find("Below");
    // Below is inactive during the press and active again before the click. It would be found by a
    // fresh search, so its absence shows that the click uses the objects remembered from the
    // press.
    below->SetActive(false);
    top->OnPointerDown(Pointer());
    below->SetActive(true);
    top->OnPointerClick(Pointer());
    EXPECT_EQ(TakeLog(), "down,Below2 click,Below2");
}

TEST_F(Forwarding, AnObjectDestroyedByAnEarlierHandlerIsSkipped) {
    // This replaces Below2's press callback with one that destroys Below, which comes next in the
    // forward already under way. The click then has to skip the dead object as well.
    Run("UIEventManager.Get(Engine.GameObject.Find('Below2')):onDown(function(o) note('down', o) "
        "Engine.Object.DestroyImmediate(Engine.GameObject.Find('Below')) end)");
    top->OnPointerDown(Pointer());
    top->OnPointerClick(Pointer());
    EXPECT_EQ(TakeLog(), "down,Below2 click,Below2");
}

TEST_F(Forwarding, AForwardFromWithinAForwardIsDropped) {
    // The hook runs in the middle of a forward, so the nested press would recurse without end if
    // it were not dropped.
    UIEventsPassTool::RaycastAll = [this](Engine::float2 at) {
        top->OnPointerDown(Pointer()); // re-entry: ignored
        return UIEventsPassTool::RaycastCanvases(at);
    };
    top->OnPointerDown(Pointer());
    // The hook is static and its lambda captures this fixture, so it must not outlive the test.
    UIEventsPassTool::RaycastAll = nullptr;
    EXPECT_EQ(TakeLog(), "down,Below2 down,Below");
    // The guard flag has to be lowered again at the end, or later events would be dropped too.
    EXPECT_FALSE(top->hasPassedEvent);
}

} // namespace
