#pragma once

// The one native message box of the start-up code and the update prompts. A box is
// made from its prefab under "2DCanvas" when none exists; a request while it shows
// is dropped (not queued). Main thread.

#include <functional>
#include <string>

class PromptManager {
public:
    static constexpr const char* CANVAS_NAME = "2DCanvas";

    static void ShowMessageBox(const std::string& title, const std::string& content, const std::string& btnText,
                               std::function<void()> callBack, bool needClose);
    static void ShowCountDownMessageBox(const std::string& title, const std::string& content, float timeLeft,
                                        const std::string& btnText, std::function<void()> callBack,
                                        std::function<void()> timeUpCallBack, bool needClose);
    static bool IsMessageBoxShown();
};
