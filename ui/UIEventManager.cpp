/*
 * Binds callbacks to one object in two ways: pointer events and touches run delegates stored here,
 * one per event, while control events add listeners to a control on the same object. A new
 * delegate replaces the old one, but a second control binding joins the first. The pointer
 * handlers keep the press state that Update reads to time long presses, and Update also polls the
 * mouse for touches. Callbacks go through Fire, which skips an empty one and logs a standard
 * exception.
 */
#include "ui/UIEventManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Toggle.h"
#include "ui/UIEventSupport.h"
#include "ui/UIManager.h"

namespace {

template <class F, class... A>
void Fire(const F& callback, const A&... args) {
    UIEventSupport::Fire("UIEventManager", callback, args...);
}

// Null when the object is gone or has no canvas.
Engine::Canvas* CanvasOf(const Engine::Ref<Engine::GameObject>& object) {
    Engine::GameObject* go = object.Get();
    return go ? go->GetComponent<Engine::Canvas>() : nullptr;
}

} // namespace

UIEventManager* UIEventManager::Get(Engine::GameObject* go) {
    return UIEventSupport::Get<UIEventManager>(go);
}

// The canvases are looked up once, so the UI manager must have found its canvas objects before
// this component wakes.
void UIEventManager::Awake() {
    UICanvas_2D = CanvasOf(UIManager::Instance().canvas2D);
    UICanvas_3D = CanvasOf(UIManager::Instance().canvas3D);
}

// The callback is stored twice: onClickDelegate is what a click runs, clickCallback is what
// getCkickFun hands out. removeClick clears only the first.
bool UIEventManager::onClick(ObjectCallback fun) {
    clickCallback = fun;
    onClickDelegate = std::move(fun);
    return true;
}

bool UIEventManager::onLongClick(ObjectCallback fun) {
    onLongClickDelegate = std::move(fun);
    return true;
}

// Also sets clickCallback, so getCkickFun returns whichever of onClick, onDown and OnClickInScroll
// was called last.
bool UIEventManager::onDown(ObjectCallback fun) {
    clickCallback = fun;
    onPointerDownDelegate = std::move(fun);
    return true;
}

bool UIEventManager::onUp(ObjectCallback fun) {
    onPointerUpDelegate = std::move(fun);
    return true;
}

bool UIEventManager::onDrop(ObjectCallback fun) {
    onDropDelegate = std::move(fun);
    return true;
}

bool UIEventManager::onTouch(TouchCallback fun) {
    onTouchDelegate = std::move(fun);
    return true;
}

void UIEventManager::OnClickInScroll(ObjectCallback fun) {
    auto* button = gameObject()->GetComponent<Engine::Button>();
    if (!button)
        return;
    // Held as a Ref rather than a plain pointer, since the button's listener may run after other
    // code has destroyed the object. The listener lives in the button and does not need this
    // component to be enabled.
    Engine::Ref<Engine::GameObject> self(gameObject());
    button->onClick.Subscribe([self, fun] { Fire(fun, self.Get()); });
    // The listener above took its own copy, so fun can be moved here.
    clickCallback = std::move(fun);
    SetEnabled(false);
}

bool UIEventManager::onValueChanged(std::function<void(std::string)> fun) {
    auto* field = gameObject()->GetComponent<Engine::InputField>();
    if (!field)
        return false;
    // The input field's value event may not exist yet, unlike the other control events, so it is
    // created on the first binding.
    if (!field->onValueChanged)
        field->onValueChanged = std::make_shared<Engine::InputField::TextEvent>();
    field->onValueChanged->Subscribe([fun](const std::string& text) { Fire(fun, text); });
    return true;
}

bool UIEventManager::onEndEdit(std::function<void(std::string)> fun) {
    auto* field = gameObject()->GetComponent<Engine::InputField>();
    if (!field)
        return false;
    field->onEndEdit.Subscribe([fun](const std::string& text) { Fire(fun, text); });
    return true;
}

bool UIEventManager::ToggleOnValueChanged(std::function<void(Engine::GameObject*, bool)> fun) {
    auto* toggle = gameObject()->GetComponent<Engine::Toggle>();
    if (!toggle)
        return false;
    Engine::Ref<Engine::GameObject> self(gameObject());
    // The listener gets the object as well as the new state, so one callback can serve several
    // toggles.
    toggle->onValueChanged.Subscribe([self, fun](bool on) { Fire(fun, self.Get(), on); });
    return true;
}

bool UIEventManager::SliderOnValueChanged(std::function<void(float)> fun) {
    auto* slider = gameObject()->GetComponent<Engine::Slider>();
    if (!slider)
        return false;
    slider->onValueChanged.Subscribe([fun](float value) { Fire(fun, value); });
    return true;
}

bool UIEventManager::ScrollOnValueChanged(std::function<void(Engine::float2)> fun) {
    auto* scroll = gameObject()->GetComponent<Engine::ScrollRect>();
    if (!scroll)
        return false;
    scroll->onValueChanged.Subscribe([fun](Engine::float2 position) { Fire(fun, position); });
    return true;
}

bool UIEventManager::removeClick() {
    onClickDelegate = nullptr;
    return true;
}

bool UIEventManager::removeLongClick() {
    onLongClickDelegate = nullptr;
    return true;
}

bool UIEventManager::removeDown() {
    onPointerDownDelegate = nullptr;
    return true;
}

bool UIEventManager::removeUp() {
    onPointerUpDelegate = nullptr;
    return true;
}

bool UIEventManager::removeDrop() {
    onDropDelegate = nullptr;
    return true;
}

bool UIEventManager::removeTouch() {
    onTouchDelegate = nullptr;
    return true;
}

bool UIEventManager::removeValueChanged() {
    auto* field = gameObject()->GetComponent<Engine::InputField>();
    if (!field)
        return false;
    // Without an event nothing was ever bound; that still counts as success because the field
    // exists.
    if (field->onValueChanged)
        field->onValueChanged->Clear();
    return true;
}

bool UIEventManager::removeEndEdit() {
    auto* field = gameObject()->GetComponent<Engine::InputField>();
    if (!field)
        return false;
    field->onEndEdit.Clear();
    return true;
}

bool UIEventManager::RemoveToggleOnValueChanged() {
    auto* toggle = gameObject()->GetComponent<Engine::Toggle>();
    if (!toggle)
        return false;
    toggle->onValueChanged.Clear();
    return true;
}

bool UIEventManager::RemoveSliderOnValueChanged() {
    auto* slider = gameObject()->GetComponent<Engine::Slider>();
    if (!slider)
        return false;
    slider->onValueChanged.Clear();
    return true;
}

bool UIEventManager::RemoveScrollOnValueChanged() {
    auto* scroll = gameObject()->GetComponent<Engine::ScrollRect>();
    if (!scroll)
        return false;
    scroll->onValueChanged.Clear();
    return true;
}

// The results of the three control removals are ignored: an object normally has only some of these
// controls, and a missing one has nothing to clear.
void UIEventManager::removeAllEvent() {
    onClickDelegate = onLongClickDelegate = onPointerDownDelegate = onPointerUpDelegate = onDropDelegate = nullptr;
    onTouchDelegate = nullptr;
    clickCallback = nullptr;
    removeValueChanged();
    RemoveToggleOnValueChanged();
    RemoveSliderOnValueChanged();
}

// Leaving the object cancels a pending long press; coming back does not restart it without a new
// press.
void UIEventManager::OnPointerExit(const Data&) {
    _pressed = false;
}

void UIEventManager::OnPointerDown(const Data&) {
    Fire(onPointerDownDelegate, gameObject());
    // The press callback has already run, so the time it takes does not count towards the long
    // press.
    _pressedTime = Engine::Time::realtimeSinceStartup();
    _pressed = true;
    // Allows one long press for this new press.
    _hasLongPressed = false;
}

void UIEventManager::OnPointerUp(const Data&) {
    Fire(onPointerUpDelegate, gameObject());
    _pressed = false;
}

void UIEventManager::OnPointerClick(const Data& data) {
    // With both flags off, a click from pointerId 1 is dropped while 0 and -1 pass. The long-press
    // state is not consulted, so a click may follow a long press.
    if (data.pointerId == 0 || data.pointerId == -1 || disableSingleClickForall || disableSingleClick)
        Fire(onClickDelegate, gameObject());
}

void UIEventManager::OnDrop(const Data&) {
    Fire(onDropDelegate, gameObject());
}

bool UIEventManager::PointerOver(Engine::float3 position) const {
    auto* rect = gameObject()->GetComponent<Engine::RectTransform>();
    return rect && rect->Contains(Engine::float2{position.x, position.y});
}

void UIEventManager::Update() {
    // Timing needs a delegate, and one set in the middle of a press still counts from the press
    // itself. With LongPressDuration at 0.2, a press at 10.0 s fires in the first update at or
    // after 10.2 s.
    if (_pressed && onLongClickDelegate && !_hasLongPressed) {
        const float now = Engine::Time::realtimeSinceStartup();
        if (now - _pressedTime >= LongPressDuration) {
            // Set before the callback runs, so the long press fires once however long the pointer
            // stays down.
            _hasLongPressed = true;
            _pressedTime = now;
            Fire(onLongClickDelegate, gameObject());
        }
    }
    if (!onTouchDelegate)
        return;
    // The headless engine's one pointer is the mouse; it stands for touch 0 as well.
    const Engine::float3 position = Engine::Input::mousePosition();
    // A touch has to begin over the object. This first call reports no movement, and as
    // lastMousePos is now the position, the move step below stays silent in the same frame.
    if (Engine::Input::GetMouseButtonDown(0) && PointerOver(position)) {
        lastMousePos = position;
        startTouch = true;
        Fire(onTouchDelegate, position, Engine::float3{0.0f, 0.0f, 0.0f}, false);
    }
    // Tests startTouch and not the position, so a touch dragged off the object still gets its
    // final call. Clearing the flag first keeps the move step from reporting the same distance
    // again.
    if (Engine::Input::GetMouseButtonUp(0) && startTouch) {
        startTouch = false;
        Fire(onTouchDelegate, position, position - lastMousePos, true);
    }
    if (startTouch) {
        const Engine::float3 d = position - lastMousePos;
        // Moving from (100, 100) to (103, 104) reports (3, 4, 0). A move shorter than 1e-5 gives
        // no call and leaves lastMousePos alone, so tiny moves add up until they count.
        if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) {
            Fire(onTouchDelegate, position, d, false);
            lastMousePos = position;
        }
    }
}
