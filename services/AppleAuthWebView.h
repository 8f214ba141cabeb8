#pragma once

// The web-view flow of Sign in with Apple, on the scene object "AppleAuthWebView"
// (created on first use, kept across scene loads). The login page opens in a web view
// on its own object "AppleAuthWebViewObject"; when the page starts loading the game's
// callback address, the web view closes, the address is read (an HTTP GET that does
// not block the frame) and its reply reported for the current step. The back key
// cancels and closes.
//
// The callback address is outside input: it counts only when it begins with backUrl
// (an address after its "http://" or "https://" when backUrl names no scheme), so a
// page cannot send the reader elsewhere by naming backUrl in its own query. Addresses
// and page texts are logged without their query, where codes travel.

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "platform/sdk/WebViewObject.h"
#include "services/AppleAuthStepType.h"
#include "services/IAppleAuthEventHandler.h"

namespace Velmo::AppleAuth {

class AppleAuthWebView : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "AppleAuthWebView";
    static constexpr const char* WEB_VIEW_OBJECT_NAME = "AppleAuthWebViewObject";

    // The component, created with its object when there is none.
    static AppleAuthWebView& Instance();
    // The component if it exists.
    static AppleAuthWebView* Find();

    AppleAuthStepType step = AppleAuthStepType::Login;
    Engine::Ref<Sdk::WebViewObject> webViewObject;
    bool isOpenWebView = false;
    std::shared_ptr<IAppleAuthEventHandler> EventHandler;

    // Opens the page (an http(s) address, or a page name among the installed files)
    // unless one is open; then only the step changes.
    void LoadAppleWebView(AppleAuthStepType step, const std::string& Url, const std::string& backUrl);
    void LoadURL(const std::string& url);
    void CancelLogin();
    void CloseWebView();
    // Reads the address, then reports its reply for the step current then; a failed
    // read reports an empty reply.
    Engine::Routine ReadUrl(std::string url);
    void AppleLoginSuccess(const std::string& code, const std::string& token, AppleAuthStepType forStep);

    static bool IsCallbackUrl(const std::string& url, const std::string& backUrl);
    // The text with every query and fragment ("?..." or "#..." up to a space) cut to
    // "?..." or "#...".
    static std::string WithoutQuery(const std::string& text);

protected:
    void Update() override;

private:
    void OpenPage(const std::string& Url, const std::string& backUrl);
    void CopyInstalledPage(const std::string& Url);
};

} // namespace Velmo::AppleAuth
