#pragma once

// The native message box (prefab "Internal/Prefabs/UIMessageBox"): a title, a
// content text (at least 200 high), one button and, in the count-down form, the
// seconds left. The button calls its callback and, when asked to, closes the box;
// the count-down calls its time-up callback when the time runs out and closes it.

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

class UIMessageBox : public Engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Internal/Prefabs/UIMessageBox";
    static constexpr float MIN_CONTENT_HEIGHT = 200.0f;

    // Makes the prefab known to the engine (once).
    static void RegisterPrefab();
    // Makes the component known to templates as "UIMessageBox" (no properties).
    static void RegisterTemplate();
    // The box that is alive, or null.
    static UIMessageBox* Instance();

    bool OnShow = false;

    void SetData(const std::string& title, const std::string& content, const std::string& btnText,
                 std::function<void()> callBack, bool needClose);
    void SetData(const std::string& title, const std::string& content, float timeLeft, const std::string& btnText,
                 std::function<void()> callBack, std::function<void()> timeUpCallBack, bool needClose);

    Engine::Text* title() const;
    Engine::Text* content() const;
    Engine::Button* button() const;
    Engine::Text* buttonText() const;
    float timeLeft() const { return timeLeft_; }

    void OnButtonClicked();
    void Close();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Show(const std::string& title, const std::string& content, const std::string& btnText);

    std::function<void()> callBack_;
    std::function<void()> timeUpCallBack_;
    bool needClose_ = true;
    bool counting_ = false;
    float timeLeft_ = 0.0f;
};
