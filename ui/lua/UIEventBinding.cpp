/*
 * Registers the classes through which scripts listen to pointer, drag and widget events. The
 * pointer data comes first, then the shared trigger base and the classes built on it. Scripts
 * obtain a manager with the static Get on an object, add handlers through the on-methods and take
 * them off through the matching remove-methods.
 */
#include "ui/lua/UIEventBinding.h"

#include "platform/engine/GameObject.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaDelegate.h"
#include "ui/UIDragManager.h"
#include "ui/UIEventManager.h"
#include "ui/UIOnPressEvent.h"

void UIEventBinding::Bind(Lua::LuaState& state) {
    using Engine::PointerEventData;
    // Registered under a dotted, namespace-like name, unlike the other classes here, so scripts
    // must reach it by that full path.
    Lua::LuaClass<PointerEventData>(state, "Engine.EventSystems.PointerEventData")
        .Field("pointerId", &PointerEventData::pointerId)
        .Field("position", &PointerEventData::position)
        .Field("delta", &PointerEventData::delta)
        .Field("pressPosition", &PointerEventData::pressPosition);

    using M = UIEventManager;
    // Has no members of its own to offer, but UIEventManager and UIOnPressEvent both name it as
    // their base, so it is registered ahead of them.
    Lua::LuaClass<CustomEventTrigger>(state, "CustomEventTrigger").Base<Engine::Component>();
    // The strings are the script interface, odd spellings such as "getCkickFun" included, and must
    // stay as scripts write them. disableSingleClick belongs to one manager, while
    // disableSingleClickForall is static and so shared by all of them; it needs a getter and
    // setter pair because there is no instance to bind a field to.
    Lua::LuaClass<UIEventManager>(state, "UIEventManager")
        .Base<CustomEventTrigger>()
        .StaticMethod("Get", [](Engine::GameObject* go) { return M::Get(go); })
        .Method("onClick", &M::onClick)
        .Method("onLongClick", &M::onLongClick)
        .Method("onDown", &M::onDown)
        .Method("onUp", &M::onUp)
        .Method("onDrop", &M::onDrop)
        .Method("onTouch", &M::onTouch)
        .Method("OnClickInScroll", &M::OnClickInScroll)
        .Method("onValueChanged", &M::onValueChanged)
        .Method("onEndEdit", &M::onEndEdit)
        .Method("ToggleOnValueChanged", &M::ToggleOnValueChanged)
        .Method("SliderOnValueChanged", &M::SliderOnValueChanged)
        .Method("ScrollOnValueChanged", &M::ScrollOnValueChanged)
        .Method("removeClick", &M::removeClick)
        .Method("removeLongClick", &M::removeLongClick)
        .Method("removeDown", &M::removeDown)
        .Method("removeUp", &M::removeUp)
        .Method("removeDrop", &M::removeDrop)
        .Method("removeTouch", &M::removeTouch)
        .Method("removeValueChanged", &M::removeValueChanged)
        .Method("removeEndEdit", &M::removeEndEdit)
        .Method("RemoveToggleOnValueChanged", &M::RemoveToggleOnValueChanged)
        .Method("RemoveSliderOnValueChanged", &M::RemoveSliderOnValueChanged)
        .Method("RemoveScrollOnValueChanged", &M::RemoveScrollOnValueChanged)
        .Method("removeAllEvent", &M::removeAllEvent)
        .Method("getCkickFun", &M::getCkickFun)
        .Field("disableSingleClick", &M::disableSingleClick)
        .Field("LongPressDuration", &M::LongPressDuration)
        .StaticProperty(
            "disableSingleClickForall", [] { return M::disableSingleClickForall; },
            [](bool on) { M::disableSingleClickForall = on; });

    // The three drag phases have separate on-methods but a single removeDrag, unlike the paired
    // removal in UIEventManager.
    Lua::LuaClass<UIDragManager>(state, "UIDragManager")
        .Base<Engine::Component>()
        .StaticMethod("Get", [](Engine::GameObject* go) { return UIDragManager::Get(go); })
        .Method("onBeginDrag", &UIDragManager::onBeginDrag)
        .Method("onDrag", &UIDragManager::onDrag)
        .Method("onEndDrag", &UIDragManager::onEndDrag)
        .Method("removeDrag", &UIDragManager::removeDrag);

    // The handlers are plain fields, so a script assigns its function, and a second assignment
    // replaces the first instead of adding to it.
    Lua::LuaClass<UIOnPressEvent>(state, "UIOnPressEvent")
        .Base<CustomEventTrigger>()
        .Field("onDownLuaFun", &UIOnPressEvent::onDownLuaFun)
        .Field("onUpLuaFun", &UIOnPressEvent::onUpLuaFun);
}
