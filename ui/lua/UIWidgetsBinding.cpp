/*
 * Registers the UI widgets for scripts, each with a static Get that finds the component on a given
 * object. Most members are bound directly, but script callbacks and tables need care on the way
 * in. Timeline callbacks are wrapped so that their errors are logged, spine callbacks stay
 * unwrapped so that they can be compared for removal, and a track table becomes a lookup function.
 */
#include "ui/lua/UIWidgetsBinding.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaTable.h"
#include "platform/lua/LuaValue.h"
#include "ui/CurveTextAnim.h"
#include "ui/PageView.h"
#include "ui/ReviewLineRender.h"
#include "ui/UISpineView.h"
#include "ui/UITimelinePlayer.h"

namespace {

// Backs each widget's Get: a null object gives null, so scripts can pass on a failed lookup
// without a check of their own. Nothing is added to the object when the component is missing.
template <class T>
T* On(Engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}

void BindPageView(Lua::LuaState& state) {
    using P = PageView;
    // The tuning values are fields, while the page indices, length and the stopMove and isDrag
    // flags have getters only. A script therefore changes page through methods such as pageTo or
    // SetPageIndex, not by assigning an index.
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

void BindSpineView(Lua::LuaState& state) {
    using V = UISpineView;
    // Script functions are the same callback when they are the same Lua function.
    V::SameCallback = [](const V::Callback& a, const V::Callback& b) {
        using D = Lua::LuaDelegate<void(const std::string&)>;
        // target gives a pointer only if the std::function holds exactly this delegate type. A
        // script callback wrapped in a lambda would give null here and never match, which is why
        // AddCallBack and RemoveCallBack are bound without Guarded.
        const D* x = a.target<D>();
        const D* y = b.target<D>();
        // Both sides must be script functions: two native callbacks compare as different, even a
        // callback with itself.
        return x && y && *x == *y;
    };
    Lua::LuaClass<UISpineView>(state, "UISpineView")
        .Base<Engine::Component>()
        .StaticMethod("Get", [](Engine::GameObject* go) { return On<UISpineView>(go); })
        .Method("AddCallBack", &V::AddCallBack)
        .Method("RemoveCallBack", &V::RemoveCallBack)
        .Method("RemoveAllCallBack", &V::RemoveAllCallBack)
        .Method("ChangeState", &V::ChangeState)
        .Method("FreezeAnimation", &V::FreezeAnimation)
        .Method("UpdateAnimation", &V::UpdateAnimation)
        .Method("ChangeSkin", &V::ChangeSkin)
        .Method("ChangeMixSkin", &V::ChangeMixSkin)
        .Method("UpdateAllBones", &V::UpdateAllBones)
        .Field("IsFollow", &V::IsFollow)
        .Field("IsColor", &V::IsColor)
        .Field("IsFreeze", &V::IsFreeze)
        .Field("repack", &V::repack)
        .Field("baseSkinName", &V::baseSkinName)
        .Property("checkAnimation", [](V& v) { return v.checkAnimation; });
}

void BindCurveTextAnim(Lua::LuaState& state) {
    using C = CurveTextAnim;
    // The Calculate methods are exposed next to the fields for radius, axes and spacing. The
    // children themselves are not handed out, only their number, cast from size_t to a plain int
    // for scripts.
    Lua::LuaClass<CurveTextAnim>(state, "CurveTextAnim")
        .Base<Engine::Component>()
        .StaticMethod("Get", [](Engine::GameObject* go) { return On<CurveTextAnim>(go); })
        .Method("ResetAnim", &C::ResetAnim)
        .Method("StartAnim", &C::StartAnim)
        .Method("ClearChilds", &C::ClearChilds)
        .Method("CalculateShockValue", &C::CalculateShockValue)
        .Method("CalculateSinValue", &C::CalculateSinValue)
        .Method("CalculateCurveValue", &C::CalculateCurveValue)
        .Method("CalculateLastMoveY", &C::CalculateLastMoveY)
        .Field("startDelay", &C::startDelay)
        .Field("spaceOff", &C::spaceOff)
        .Field("radius", &C::radius)
        .Field("longAxis", &C::longAxis)
        .Field("shortAxis", &C::shortAxis)
        .Property("childCount", [](C& c) { return static_cast<int>(c.GetChilds().size()); });
}

// Script functions the timeline calls from the frame, outside any script call: a failing
// one is logged there.
std::function<void()> Guarded(std::function<void()> f, const char* what) {
    // Keeps "no callback" as an empty function, so that the player can still see that none was
    // given.
    if (!f)
        return nullptr;
    // The closure owns the callback but only borrows the label pointer, so what must outlive it;
    // the callers here pass string literals.
    return [f = std::move(f), what] {
        try {
            f();
        } catch (const Lua::LuaException& e) {
            Engine::Debug::LogError(std::string("[UITimelinePlayer] ") + what + ": " + e.what());
        }
    };
}

// The binding table's entry for a track: {Type = text, Obj = scene object}. Not a table:
// the track keeps its binding; an Obj that is not a scene object reads as none.
UITimelinePlayer::BindingLookup ReadBindings(std::optional<Lua::LuaTable> table) {
    // Without a table, or with one whose state is gone, the result is an empty function rather
    // than a lookup that finds nothing.
    if (!table || !table->State())
        return {};
    // The closure keeps the table and reads it at each lookup, so entries a script changes after
    // Play are seen by later lookups. With {Body = {Type = "A", Obj = go}}, "Body" gives type "A"
    // and that object, while "Head" gives nullopt.
    return [table = std::move(*table)](const std::string& track) -> std::optional<UITimelinePlayer::TrackBinding> {
        std::unique_ptr<Lua::LuaTable> entry = table.GetTable(track);
        if (!entry)
            return std::nullopt;
        UITimelinePlayer::TrackBinding b;
        // A Type that is missing or has no text form becomes an empty string, and the entry still
        // counts as a binding.
        b.type = (*entry)["Type"].AsText().value_or("");
        try {
            // Get throws when the value can't be read as a scene object. Catching it here keeps
            // the entry and its type, with a null object.
            b.obj = entry->Get<Engine::GameObject*>("Obj");
        } catch (const Lua::LuaException&) {
            b.obj = nullptr;
        }
        return b;
    };
}

void BindTimelinePlayer(Lua::LuaState& state) {
    using T = UITimelinePlayer;
    using F = std::function<void()>;
    Lua::LuaClass<UITimelinePlayer>(state, "UITimelinePlayer")
        .Base<Engine::Component>()
        .StaticMethod("Get", [](Engine::GameObject* go) { return On<UITimelinePlayer>(go); })
        .Method("Play",
                [](T& t, const std::string& name, std::optional<Lua::LuaTable> table, F onStop) {
                    // The table and the callback are both converted before the call, so the player
                    // deals only with native functions.
                    t.Play(name, ReadBindings(std::move(table)), Guarded(std::move(onStop), "on stop"));
                })
        .Method("AddSingleCallback",
                [](T& t, const std::string& name, F action, bool clear) {
                    // The label "signal" marks errors from both AddSingleCallback and
                    // SetSingleCallback, so the log alone doesn't tell which of them registered
                    // the callback.
                    t.AddSingleCallback(name, Guarded(std::move(action), "signal"), clear);
                })
        .Method("SetSingleCallback", [](T& t, const std::string& name,
                                        F action) { t.SetSingleCallback(name, Guarded(std::move(action), "signal")); })
        .Method("ClearSingleCallback", &T::ClearSingleCallback)
        .Method("OnTriggerSingle", &T::OnTriggerSingle);
}

void BindReviewLineRender(Lua::LuaState& state) {
    using R = ReviewLineRender;
    // CanDraw is a field that scripts switch directly; points and lines go through methods.
    Lua::LuaClass<ReviewLineRender>(state, "ReviewLineRender")
        .Base<Engine::Component>()
        .StaticMethod("Get", [](Engine::GameObject* go) { return On<ReviewLineRender>(go); })
        .Field("CanDraw", &R::CanDraw)
        .Method("AddPointList", &R::AddPointList)
        .Method("DrawLine", &R::DrawLine)
        .Method("ClearLines", &R::ClearLines);
}

} // namespace

// The five groups don't name one another as a base, so their order is free. BindSpineView also
// installs the static SameCallback hook, so leaving it out would lose more than the script class.
void UIWidgetsBinding::Bind(Lua::LuaState& state) {
    BindPageView(state);
    BindSpineView(state);
    BindCurveTextAnim(state);
    BindTimelinePlayer(state);
    BindReviewLineRender(state);
}
