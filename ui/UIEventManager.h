#pragma once

// The scripts' pointer bindings on one UI object: clicks, long presses, press and
// release, drops and free touches, and the value events of the object's input field,
// toggle, slider and scroll view. Script functions arrive as callbacks; each runs
// from a copy, so a callback may remove or replace itself (or destroy the object)
// while it runs. Main thread.

#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "ui/CustomEventTrigger.h"

namespace Engine {
class Canvas;
class GameObject;
} // namespace Engine

class UIEventManager : public CustomEventTrigger {
public:
    using ObjectCallback = std::function<void(Engine::GameObject*)>;
    using TouchCallback = std::function<void(Engine::float3, Engine::float3, bool)>;

    // The object's component, added when missing; none (logged "对象为空") for no object.
    static UIEventManager* Get(Engine::GameObject* go);

    bool onClick(ObjectCallback fun);
    bool onLongClick(ObjectCallback fun);
    bool onDown(ObjectCallback fun);
    bool onUp(ObjectCallback fun);
    bool onDrop(ObjectCallback fun);
    bool onTouch(TouchCallback fun);
    // The button's own click (which a drag of the scroll view does not fire) calls
    // fun; this component then stops (disabled). A missing button binds nothing.
    void OnClickInScroll(ObjectCallback fun);
    // Listeners added to the object's controls: false, and nothing bound, without one.
    bool onValueChanged(std::function<void(std::string)> fun);
    bool onEndEdit(std::function<void(std::string)> fun);
    bool ToggleOnValueChanged(std::function<void(Engine::GameObject*, bool)> fun);
    bool SliderOnValueChanged(std::function<void(float)> fun);
    bool ScrollOnValueChanged(std::function<void(Engine::float2)> fun);

    bool removeClick();
    bool removeLongClick();
    bool removeDown();
    bool removeUp();
    bool removeDrop();
    bool removeTouch();
    // Remove every listener of that control event; false without the control.
    bool removeValueChanged();
    bool removeEndEdit();
    bool RemoveToggleOnValueChanged();
    bool RemoveSliderOnValueChanged();
    bool RemoveScrollOnValueChanged();
    // Every stored callback, and the listeners of the input field's value event, the
    // toggle and the slider (end-edit and scroll listeners stay).
    void removeAllEvent();
    ObjectCallback getCkickFun() const { return clickCallback; }

    void OnPointerExit(const Data& data) override;
    void OnPointerDown(const Data& data) override;
    void OnPointerUp(const Data& data) override;
    void OnPointerClick(const Data& data) override;
    void OnDrop(const Data& data) override;

    ObjectCallback onClickDelegate, onLongClickDelegate, onPointerDownDelegate, onPointerUpDelegate, onDropDelegate;
    TouchCallback onTouchDelegate;
    ObjectCallback clickCallback;
    // Either lets clicks of any pointer through, not only of the first finger or the mouse.
    bool disableSingleClick = false;
    inline static bool disableSingleClickForall = false;
    float LongPressDuration = 0.2f;
    Engine::Ref<Engine::Canvas> UICanvas_2D, UICanvas_3D;

protected:
    void Awake() override;
    void Update() override;

private:
    // The pointer is over this object: its rectangle holds the point.
    bool PointerOver(Engine::float3 position) const;

    bool _pressed = false;
    bool _hasLongPressed = false;
    float _pressedTime = 0.0f;
    bool startTouch = false;
    Engine::float3 lastMousePos{};
};
