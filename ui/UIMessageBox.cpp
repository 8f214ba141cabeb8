/*
 * Builds the message box prefab in code and drives the box while it is shown. Both SetData forms
 * store the callbacks and the count-down state first and then go through Show, which fills the
 * child texts and activates the object. From there a button click or the count-down in Update ends
 * the showing through Close. The children are looked up by name at every use, so the names in
 * RegisterPrefab and in the accessors must agree.
 */
#include "ui/UIMessageBox.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/TemplateProperties.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"

namespace {
Engine::Ref<UIMessageBox> gInstance;

// Gives null for a null object or an absent path; the accessors pass that on and their callers
// skip the part.
Engine::GameObject* Child(const Engine::GameObject* go, const char* path) {
    Engine::Transform* t = go ? go->transform().Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
} // namespace

void UIMessageBox::RegisterPrefab() {
    if (Engine::Prefabs::IsRegistered(PREFAB_PATH))
        return;
    Engine::Prefabs::Register(PREFAB_PATH, [](Engine::GameObject& root) {
        root.AddComponent<Engine::RectTransform>()->sizeDelta = {800.0f, 500.0f};
        auto add = [&](const char* name, Engine::Transform* parent) {
            auto* go = Engine::GameObject::Create(name, parent);
            go->AddComponent<Engine::RectTransform>();
            return go;
        };
        add("Title", &root.transform())->AddComponent<Engine::Text>();
        auto* content = add("Content", &root.transform());
        content->AddComponent<Engine::Text>();
        content->GetComponent<Engine::RectTransform>()->sizeDelta = {700.0f, MIN_CONTENT_HEIGHT};
        auto* button = add("Button", &root.transform());
        button->AddComponent<Engine::Button>();
        add("Text", &button->transform())->AddComponent<Engine::Text>();
        // Added last, when the button that Awake looks up is already there.
        root.AddComponent<UIMessageBox>();
    });
}

void UIMessageBox::RegisterTemplate() {
    Engine::Templates::Register("UIMessageBox", [](Engine::GameObject& go, const Engine::TemplateAsset::Component& c) {
        const Engine::TemplateProperties refuseAny(c, {});
        go.AddComponent<UIMessageBox>();
    });
}

UIMessageBox* UIMessageBox::Instance() {
    return gInstance.Get();
}

Engine::Text* UIMessageBox::title() const {
    auto* go = Child(gameObject(), "Title");
    return go ? go->GetComponent<Engine::Text>() : nullptr;
}
Engine::Text* UIMessageBox::content() const {
    auto* go = Child(gameObject(), "Content");
    return go ? go->GetComponent<Engine::Text>() : nullptr;
}
Engine::Button* UIMessageBox::button() const {
    auto* go = Child(gameObject(), "Button");
    return go ? go->GetComponent<Engine::Button>() : nullptr;
}
Engine::Text* UIMessageBox::buttonText() const {
    auto* go = Child(gameObject(), "Button/Text");
    return go ? go->GetComponent<Engine::Text>() : nullptr;
}

void UIMessageBox::Awake() {
    // The box that woke last is the one Instance returns.
    gInstance = this;
    if (auto* b = button())
        b->onClick.Subscribe([this] { OnButtonClicked(); });
}

void UIMessageBox::OnDestroy() {
    // An older box destroyed after a newer one woke must not clear the newer one's entry.
    if (gInstance.Get() == this)
        gInstance = {};
}

void UIMessageBox::Show(const std::string& title, const std::string& content, const std::string& btnText) {
    if (auto* t = this->title())
        t->SetText(title);
    if (auto* c = this->content()) {
        c->SetText(content);
        // Raises a lower height and never shrinks one: 120 becomes 200, 350 stays.
        if (auto* rt = c->GetComponent<Engine::RectTransform>(); rt && rt->sizeDelta.y < MIN_CONTENT_HEIGHT)
            rt->sizeDelta.y = MIN_CONTENT_HEIGHT;
    }
    if (auto* b = buttonText())
        b->SetText(btnText);
    OnShow = true;
    gameObject()->SetActive(true);
}

void UIMessageBox::SetData(const std::string& title, const std::string& content, const std::string& btnText,
                           std::function<void()> callBack, bool needClose) {
    callBack_ = std::move(callBack);
    // Drops what an earlier count-down left behind, so it cannot run out under the new text.
    timeUpCallBack_ = nullptr;
    needClose_ = needClose;
    counting_ = false;
    timeLeft_ = 0.0f;
    Show(title, content, btnText);
}

void UIMessageBox::SetData(const std::string& title, const std::string& content, float timeLeft,
                           const std::string& btnText, std::function<void()> callBack,
                           std::function<void()> timeUpCallBack, bool needClose) {
    callBack_ = std::move(callBack);
    timeUpCallBack_ = std::move(timeUpCallBack);
    needClose_ = needClose;
    counting_ = true;
    // A time of zero or less runs out at the first Update.
    timeLeft_ = timeLeft;
    Show(title, content, btnText);
}

// Works on a copy because a callback that calls SetData overwrites callBack_ while it runs. When
// needClose_ is false the box stays open and a running count-down goes on.
void UIMessageBox::OnButtonClicked() {
    // The callback may show the box again: close first, so that works.
    auto cb = callBack_;
    if (needClose_)
        Close();
    if (cb)
        cb();
}

void UIMessageBox::Close() {
    OnShow = false;
    counting_ = false;
    gameObject()->SetActive(false);
}

void UIMessageBox::Update() {
    if (!counting_ || !OnShow)
        return;
    // With 1.0 left and steps of 0.4 the time goes 0.6, 0.2, -0.2; the third step sets it to 0 and
    // closes, whatever needClose_ says.
    timeLeft_ -= Engine::Time::deltaTime();
    if (timeLeft_ > 0.0f)
        return;
    timeLeft_ = 0.0f;
    // Copied before and called after Close, so the callback can start a new count-down that stays
    // open.
    auto cb = timeUpCallBack_;
    Close();
    if (cb)
        cb();
}
