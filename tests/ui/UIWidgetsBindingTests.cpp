#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/spine/SkeletonGraphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "tests/ui/UITestFixture.h"
#include "ui/CurveTextAnim.h"
#include "ui/PageView.h"
#include "ui/UISpineView.h"

namespace {

class Widgets : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Run("function note(...) local t = {} for i, v in ipairs({...}) do t[i] = tostring(v) end "
            "log[#log + 1] = table.concat(t, ',') end");
    }
};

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
    Engine::Runtime::RunFrame(0.0625f);
    Run("pv = PageView.Get(Engine.GameObject.Find('Pager')) "
        "assert(PageView.Get(Engine.GameObject.Find('content')) == nil) "
        "pv:RegisterLuaDragCallBack(nil, nil, nil, function(p, n) note('move', n) end) "
        "pv:UpdatePosition(function(i) note('page', i) end, 1, 2) "
        "pv.smooting = 8 pv:pageTo(2)");
    EXPECT_EQ(pv->slidingThreshold, 0.25f);
    EXPECT_EQ(pv->smooting, 8.0f);
    Engine::Runtime::RunFrame(0.0625f);
    Engine::Runtime::RunFrame(0.0625f);
    EXPECT_EQ(TakeLog(), "page,1 move,1 page,2");
    Run("assert(pv.currentPageIndex == 2 and pv.length == 3) pv:SetChildPosition(9, 0) "
        "assert(not pcall(function() pv.length = 1 end))");
    EXPECT_TRUE(capture.Contains("PageView.SetChildPosition: no page 0 or slot 9"));
    Engine::Object::DestroyImmediate(view);
    Run("assert(not pcall(function() return pv.length end))");
}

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
    Engine::Runtime::RunFrame(0.25f);
    EXPECT_EQ(TakeLog(), "b,win a,win");
    Run("assert(v.checkAnimation) v.IsColor = true assert(v:ChangeMixSkin('none', 'k', 's') == false)");
    state.reset(); // callbacks kept natively go inert with their state
    spine->GetComponent<UISpineView>()->ChangeState("win", false, 0, 0);
    Engine::Runtime::RunFrame(0.25f);
}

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

} // namespace
