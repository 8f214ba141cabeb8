#pragma once

// The debug overlay: buttons that call script debug functions (looked up through
// the script host and called without arguments when found), a log line, and a
// "Show"/"Hide" switch that hides the panel's other children and later gives each
// its previous active flag back.

#include <deque>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"

class DebugUtilsPanel : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "DebugUtilsPanel";

    Engine::Ref<Engine::Text> txtLog;
    Engine::Ref<Engine::Button> btnClearLua;
    Engine::Ref<Engine::InputField> inpStageId;
    bool isShow = true;
    std::deque<bool> recordActive;

    void OnBtnClearClicked() { CallScript("LoginUtils.ForceHotUpdate"); }
    void OnBtnPrintSeqClicked() { CallScript("UISystem.PrintTaskSequence"); }
    void OnBtnTraClicked() { CallScript("ShotCueUtil.SetShotGuides"); }
    void OnBtnTriggerActivityClicked() { CallScript("GMActivityManager.ShowActivityPanel"); }
    void OnClickBtnCheckScene();
    void OnBtnShowClicked();
    void DestroyAllUI();
    void Log(const std::string& text);
    void Log(const std::string& text, const Engine::Color& colour);
    void ShowClearLuaButton(bool show);
    void ShowLogText(bool show);

    // The script function at a dotted path, called when the script host has it.
    static bool CallScript(const std::string& path);

protected:
    void Awake() override;
};
