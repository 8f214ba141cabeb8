#pragma once

// Opens and closes the shared waiting panel, a script module registered under
// "COMMON_WAIT_PANEL" in the module enumeration, for native code that has no screen
// script of its own. The panel's table, once opened, is kept for the life of the
// process (also across destroyAllUI); showing and hiding only call its "OnShow" and
// "OnHide", leaving the UI manager's shown flags and history alone.

#include "core/SingletonBase.h"
#include "ui/UIManager.h"

class UICommonManager : public Velmo::Core::SingletonBase<UICommonManager> {
public:
    static constexpr const char* WAIT_PANEL_ENUM = "COMMON_WAIT_PANEL";

    static UICommonManager* getInstance() { return Instance(); }

    void showWaitPanel();
    void hideWaitPanel();

    UIManager::Module waitPanel;

private:
    friend class Velmo::Core::SingletonBase<UICommonManager>;
    UICommonManager() = default;
};
