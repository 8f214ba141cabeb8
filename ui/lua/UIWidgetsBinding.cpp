#include "ui/lua/UIWidgetsBinding.h"

#include "platform/engine/GameObject.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaDelegate.h"
#include "ui/PageView.h"

namespace {

template <class T>
T* On(Engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}

void BindPageView(Lua::LuaState& state) {
    using P = PageView;
    Lua::LuaClass<PageView>(state, "PageView")
        .Base<Engine::Component>()
        .StaticMethod("Get", [](Engine::GameObject* go) { return On<PageView>(go); })
        .Method("UpdatePosition", &P::UpdatePosition)
        .Method("RegisterLuaDragCallBack", &P::RegisterLuaDragCallBack)
        .Method("pageTo", &P::pageTo)
        .Method("JumpToNextPage", &P::JumpToNextPage)
        .Method("JumpToPrevPage", &P::JumpToPrevPage)
        .Method("SetPageIndex", &P::SetPageIndex)
        .Method("StopMove", &P::StopMove)
        .Method("SetChildPosition", &P::SetChildPosition)
        .Method("DrapAnimation", &P::DrapAnimation)
        .Method("OnLoopMoveFinished", &P::OnLoopMoveFinished)
        .Field("smooting", &P::smooting)
        .Field("isAutomaticSliding", &P::isAutomaticSliding)
        .Field("waitTime", &P::waitTime)
        .Field("isLoop", &P::isLoop)
        .Field("moveYRatio", &P::moveYRatio)
        .Field("scaleRatio", &P::scaleRatio)
        .Field("sensitivity", &P::sensitivity)
        .Field("isSkip", &P::isSkip)
        .Property("currentPageIndex", [](P& p) { return p.currentPageIndex; })
        .Property("lastPageIndex", [](P& p) { return p.lastPageIndex; })
        .Property("nextPageIndex", [](P& p) { return p.nextPageIndex; })
        .Property("length", [](P& p) { return p.length; })
        .Property("stopMove", [](P& p) { return p.stopMove; })
        .Property("isDrag", [](P& p) { return p.isDrag; });
}

} // namespace

void UIWidgetsBinding::Bind(Lua::LuaState& state) {
    BindPageView(state);
}
