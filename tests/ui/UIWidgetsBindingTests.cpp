/*
 * Drives UI components from Lua through their script bindings and checks the outcome on both
 * sides. The tests build the objects in C++, and the script looks them up by name, fetches the
 * component with Get and calls it. Script callbacks write to the global log, which C++ reads with
 * TakeLog or the script checks with assert. Several tests then destroy the object or the whole Lua
 * state, or pass wrong values, to see that the binding answers with an error, nil or a log line.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/spine/SkeletonGraphic.h"
#include "platform/engine/timeline/PlayableDirector.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "tests/ui/UITestFixture.h"
#include "ui/CurveTextAnim.h"
#include "ui/PageView.h"
#include "ui/ReviewLineRender.h"
#include "ui/UISpineView.h"
#include "ui/UITimelinePlayer.h"

namespace {

// Adds a global note that takes several values and logs them joined by commas, so note('page', 1)
// becomes "page,1". It stops at the first nil argument, because ipairs does.
class Widgets : public UITest::UIFixture {
protected:
    void SetUp() override {
        // The base setup has to come first: it creates the Lua state and the log table that note
        // writes to.
        UIFixture::SetUp();
        Run("function note(...) local t = {} for i, v in ipairs({...}) do t[i] = tostring(v) end "
            "log[#log + 1] = table.concat(t, ',') end");
    }
};

// Three pages in a 900 wide content behind a 300 wide view, so one page fills the view.
TEST_F(Widgets, PagerDrivenFromScript) {
    auto* view = Engine::GameObject::Create("Pager");
    view->AddComponent<Engine::RectTransform>()->sizeDelta = {300.0f, 100.0f};
    auto* scroll = view->AddComponent<Engine::ScrollRect>();
    auto* box = Engine::GameObject::Create("content", &view->transform());
    auto* rect = box->AddComponent<Engine::RectTransform>();
    rect->sizeDelta = {900.0f, 100.0f};
    scroll->content = rect;
    for (int i = 0; i < 3; ++i)
        Engine::GameObject::Create("p", &box->transform());
    auto* pv = view->AddComponent<PageView>();
    pv->rect = scroll;
    pv->content = rect;
    // Gives the components one frame to start before the script uses them.
    Engine::Runtime::RunFrame(0.0625f);
    // Get returns nil for an object without the component. Nil is accepted for the drag callbacks
    // that are not wanted, and the fourth one logs its second argument.
    Run("pv = PageView.Get(Engine.GameObject.Find('Pager')) "
        "assert(PageView.Get(Engine.GameObject.Find('content')) == nil) "
        "pv:RegisterLuaDragCallBack(nil, nil, nil, function(p, n) note('move', n) end) "
        "pv:UpdatePosition(function(i) note('page', i) end, 1, 2) "
        "pv.smooting = 8 pv:pageTo(2)");
    EXPECT_EQ(pv->slidingThreshold, 0.25f);
    EXPECT_EQ(pv->smooting, 8.0f);
    // With smooting 8 and frames of 0.0625 s, 8 × 0.0625 = 0.5, so two frames add up to a full
    // step and page 2 is reported within them.
    Engine::Runtime::RunFrame(0.0625f);
    Engine::Runtime::RunFrame(0.0625f);
    EXPECT_EQ(TakeLog(), "page,1 move,1 page,2");
    // A bad index is logged and the script goes on, whereas assigning to the read-only length
    // raises an error that pcall catches.
    Run("assert(pv.currentPageIndex == 2 and pv.length == 3) pv:SetChildPosition(9, 0) "
        "assert(not pcall(function() pv.length = 1 end))");
    EXPECT_TRUE(capture.Contains("PageView.SetChildPosition: no page 0 or slot 9"));
    Engine::Object::DestroyImmediate(view);
    // The script still holds pv after the view is destroyed. Reading through it must raise a Lua
    // error instead of reaching the dead object.
    Run("assert(not pcall(function() return pv.length end))");
}

// Callbacks form an ordered list that allows duplicates. Adding a, b, a and removing a once takes
// out the earliest a, leaving b, a. Removing a function that was never added changes nothing.
TEST_F(Widgets, SpineViewCallbacksFromScript) {
    auto* go = Engine::GameObject::Create("Hero");
    auto* spine = go->AddComponent<Engine::Spine::SkeletonGraphic>();
    auto data = std::make_shared<Engine::Spine::SkeletonData>();
    data->animations = {{"win", 0.25f}};
    spine->Initialize(data);
    go->AddComponent<UISpineView>();
    Run("v = UISpineView.Get(Engine.GameObject.Find('Hero')) "
        "local function a(n) note('a', n) end local function b(n) note('b', n) end "
        "v:AddCallBack('SpineAnimationComplete', a) v:AddCallBack('SpineAnimationComplete', b) "
        "v:AddCallBack('SpineAnimationComplete', a) v:RemoveCallBack('SpineAnimationComplete', a) "
        "v:RemoveCallBack('SpineAnimationComplete', function() end) "
        "v:ChangeState('win', false, 0, 0)");
    // The animation lasts 0.25 s, so this one frame completes it and runs the callbacks.
    Engine::Runtime::RunFrame(0.25f);
    EXPECT_EQ(TakeLog(), "b,win a,win");
    Run("assert(v.checkAnimation) v.IsColor = true assert(v:ChangeMixSkin('none', 'k', 's') == false)");
    // The view still holds its Lua callbacks when the state dies. Completing the animation again
    // must not call into the closed state; there is nothing to compare afterwards, the test passes
    // by getting through. The reset in TearDown then acts on an empty pointer.
    state.reset(); // callbacks kept natively go inert with their state
    spine->GetComponent<UISpineView>()->ChangeState("win", false, 0, 0);
    Engine::Runtime::RunFrame(0.25f);
}

// "WIN" has three letters, and the script sees one child per letter until ClearChilds removes
// them. The radius set in Lua is read back in C++ to show that it reached the component.
TEST_F(Widgets, CurvedTitleFromScript) {
    auto* go = Engine::GameObject::Create("Title");
    go->AddComponent<Engine::RectTransform>();
    auto* text = go->AddComponent<Engine::Text>();
    text->SetText("WIN");
    go->AddComponent<CurveTextAnim>()->targetText = text;
    Run("c = CurveTextAnim.Get(Engine.GameObject.Find('Title')) c.radius = 50 c:ResetAnim(true) "
        "assert(c.childCount == 3 and c:StartAnim() == true) c:ClearChilds() assert(c.childCount == 0)");
    EXPECT_EQ(go->GetComponent<CurveTextAnim>()->radius, 50.0f);
}

// The binding table mixes one good entry with three bad ones: a Type that is a number, an Obj that
// is not an object, and an entry that is not a table. The bad ones must leave playback of the rest
// unharmed.
TEST_F(Widgets, TimelinePlayerFromScript) {
    auto* go = Engine::GameObject::Create("Timeline");
    auto* director = go->AddComponent<Engine::PlayableDirector>();
    director->extrapolationMode = Engine::DirectorWrapMode::None;
    auto* player = go->AddComponent<UITimelinePlayer>();
    auto timeline = std::make_shared<Engine::TimelineAsset>();
    timeline->name = "intro";
    for (const char* name : {"hero", "odd", "loose", "plain"}) {
        auto track = std::make_shared<Engine::TrackAsset>();
        track->name = name;
        track->clips.push_back({0.0, 0.1, nullptr});
        timeline->tracks.push_back(track);
    }
    player->AddAssets(timeline);
    auto* actor = Engine::GameObject::Create("Actor");
    Engine::Debug::Capture capture;
    Run("p = UITimelinePlayer.Get(Engine.GameObject.Find('Timeline')) "
        "local actor = Engine.GameObject.Find('Actor') "
        "p:Play('intro', {hero = {Type = 'GameObject', Obj = actor}, odd = {Type = 7, Obj = actor}, "
        "  loose = {Type = 'GameObject', Obj = 'not an object'}, plain = 5}, function() note('stopped') end) "
        "p:AddSingleCallback('hit', function() note('a') end, false) "
        "p:AddSingleCallback('hit', function() error('boom') end, false) "
        "p:AddSingleCallback('hit', function() note('b') end, false) "
        "p:OnTriggerSingle('hit') p:SetSingleCallback('hit', function() note('c') end) p:OnTriggerSingle('hit') "
        "p:ClearSingleCallback('hit') p:OnTriggerSingle('hit') "
        "p:Play('missing', nil, nil)");
    EXPECT_EQ(director->GetGenericBinding(timeline->tracks[0].get()), actor);
    // The number 7 is turned into text for the message.
    EXPECT_TRUE(capture.Contains(std::string(UITimelinePlayer::UNSUPPORTED) + "7"));
    EXPECT_TRUE(capture.Contains("boom")) << "a failing function is logged, the next ones run";
    EXPECT_TRUE(capture.Contains(std::string(UITimelinePlayer::NOT_FOUND) + "missing"));
    EXPECT_EQ(director->GetGenericBinding(timeline->tracks[2].get()), nullptr);
    // Five frames of 0.05 s make 0.25 s, well past the 0.1 s clips, so the director stops by
    // itself and runs the stop function.
    for (int i = 0; i < 5; ++i)
        Engine::Runtime::RunFrame(0.05f);
    // "a b" comes from the first trigger, where the middle function failed, and "c" from the
    // second, after Set replaced the list; the third finds it cleared. "stopped" still arrives, so
    // the failed Play of 'missing' did not displace the running timeline's function. The second
    // argument of assert shows the actual log on a mismatch.
    Run("assert(table.concat(log, ' ') == 'a b c stopped', table.concat(log, ' '))");
}

TEST_F(Widgets, DebugLinesFromScript) {
    auto* lines = Engine::GameObject::Create("Lines")->AddComponent<ReviewLineRender>();
    Run("r = ReviewLineRender.Get(Engine.GameObject.Find('Lines')) r.CanDraw = true "
        "r:AddPointList({x = 0.1, y = 0.2}, false) r:AddPointList({x = 0.3, y = 0.4}, true)");
    // A Lua table with x and y is read as a point, and the true on the second call closes the
    // list, giving one list of two points.
    ASSERT_EQ(lines->AllPointList.size(), 1u);
    EXPECT_EQ(lines->AllPointList[0][1], (Engine::float2{0.3f, 0.4f}));
    Run("r:ClearLines() assert(r.CanDraw == false)");
}

} // namespace
