/*
 * Opens the waiting panel through the UI manager on first use, then drives the stored module
 * directly by script calls.
 */
#include "ui/UICommonManager.h"

void UICommonManager::showWaitPanel() {
    if (!waitPanel) {
        UIManager& ui = UIManager::Instance();
        ui.showUIByEnumName(WAIT_PANEL_ENUM);
        waitPanel = ui.getUIByEnumName(WAIT_PANEL_ENUM);
    }
    if (waitPanel)
        waitPanel->Call("OnShow");
}

void UICommonManager::hideWaitPanel() {
    if (waitPanel)
        waitPanel->Call("OnHide");
}
