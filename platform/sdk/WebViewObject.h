#pragma once

// An embedded web view as a stand-in: a scene component holding what it was told (the
// start-up handlers and options, margins, visibility, the addresses loaded and the
// scripts run in the page) and raising the page's events when a test calls Raise*.
// Nothing is fetched or shown. Main thread. A handler may destroy the web view's scene
// object; Raise* touches nothing of it after the handler.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Sdk {

struct WebViewOptions {
    bool transparent = false;
    bool zoom = true;
    std::string ua;              // empty: the engine's own user agent
    bool separated = false;      // whether HTTP errors have a handler of their own
    bool enableWKWebView = true; // the platform's default engine
};

class WebViewObject : public Engine::Component {
public:
    using Callback = std::function<void(const std::string&)>;
    struct Handlers {
        Callback cb;      // a message the page posted through the bridge
        Callback err;     // a load error
        Callback httpErr; // an HTTP error status (only with separated)
        Callback started; // a page started loading (its address)
        Callback hooked;  // a hooked address
        Callback ld;      // a page finished loading (its address)
    };

    void Init(Handlers handlers, WebViewOptions options);
    void SetMargins(int left, int top, int right, int bottom);
    void SetVisibility(bool visible);
    void LoadURL(const std::string& url);
    void EvaluateJS(const std::string& js);
    // A page script that posts the value of a script expression through the bridge
    // (answered by the cb handler).
    static std::string PostMessageScript(const std::string& expression) {
        return "window.voruBridge.call(" + expression + ");";
    }

    // Test side.
    void RaiseMessage(const std::string& message) { Raise(handlers_.cb, message); }
    void RaiseError(const std::string& error) { Raise(handlers_.err, error); }
    void RaiseStarted(const std::string& url) { Raise(handlers_.started, url); }
    void RaiseHooked(const std::string& url) { Raise(handlers_.hooked, url); }
    void RaiseLoaded(const std::string& url) { Raise(handlers_.ld, url); }

    bool initialized = false;
    WebViewOptions options;
    int margins[4] = {0, 0, 0, 0}; // left, top, right, bottom, pixels
    bool visible = false;
    std::vector<std::string> loadedUrls;
    std::vector<std::string> scripts;

private:
    static void Raise(const Callback& handler, const std::string& text);
    Handlers handlers_;
};

} // namespace Sdk
