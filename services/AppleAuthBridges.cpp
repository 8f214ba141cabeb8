/*
 * Connects the static helper to the bridges, and the bridges to the components that do the
 * sign-in. A call on AppleAuthHelper goes to the installed bridge, which fetches the shared
 * component, gives it the receiver and starts it with the matching step. Init must come first,
 * since the helper has no bridge until then.
 */
#include "platform/engine/Debug.h"
#include "services/AppleAuthApp.h"
#include "services/AppleAuthAppBridge.h"
#include "services/AppleAuthHelper.h"
#include "services/AppleAuthWebView.h"
#include "services/AppleAuthWebviewBridge.h"

namespace Velmo::AppleAuth {

void AppleAuthHelper::Init(const std::string& loginUrl, const std::string& callbackUrl,
                           std::shared_ptr<IAppleAuthEventHandler> handler) {
    auto web = std::make_unique<AppleAuthWebviewBridge>();
    web->LoginUrl = loginUrl;
    web->CallbackUrl = callbackUrl;
    web->EventHandler = std::move(handler);
    // A second Init replaces the earlier bridge and destroys it, along with its addresses and its
    // share of the receiver.
    bridge = std::move(web);
}

namespace {
bool HasBridge() {
    if (AppleAuthHelper::bridge)
        return true;
    Engine::Debug::LogError("AppleAuthHelper Error: Has not initialize yet, please call Init first");
    return false;
}
} // namespace

void AppleAuthHelper::SignInWithApple() {
    if (HasBridge())
        bridge->SignInWithApple();
}

void AppleAuthHelper::GetAccountData() {
    if (HasBridge())
        bridge->GetAppleAccountData();
}

void AppleAuthWebviewBridge::SignInWithApple() {
    AppleAuthWebView& view = AppleAuthWebView::Instance();
    // The view is shared, so the receiver is set anew on each call and before the page opens; the
    // result goes to the one set last.
    view.EventHandler = EventHandler;
    view.LoadAppleWebView(AppleAuthStepType::Login, LoginUrl, CallbackUrl);
}

void AppleAuthWebviewBridge::GetAppleAccountData() {
    AppleAuthWebView& view = AppleAuthWebView::Instance();
    view.EventHandler = EventHandler;
    view.LoadAppleWebView(AppleAuthStepType::GetAccountData, LoginUrl, CallbackUrl);
}

void AppleAuthAppBridge::SignInWithApple() {
    AppleAuthApp& app = AppleAuthApp::Instance();
    app.EventHandler = EventHandler;
    app.SignInWithApple(AppleAuthStepType::Login);
}

void AppleAuthAppBridge::GetAppleAccountData() {
    AppleAuthApp& app = AppleAuthApp::Instance();
    app.EventHandler = EventHandler;
    app.SignInWithApple(AppleAuthStepType::GetAccountData);
}

} // namespace Velmo::AppleAuth
