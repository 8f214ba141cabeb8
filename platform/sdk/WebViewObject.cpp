#include "platform/sdk/WebViewObject.h"

namespace Sdk {

void WebViewObject::Init(Handlers handlers, WebViewOptions o) {
    handlers_ = std::move(handlers);
    options = std::move(o);
    initialized = true;
}

void WebViewObject::SetMargins(int left, int top, int right, int bottom) {
    margins[0] = left;
    margins[1] = top;
    margins[2] = right;
    margins[3] = bottom;
}

void WebViewObject::SetVisibility(bool v) {
    visible = v;
}

void WebViewObject::LoadURL(const std::string& url) {
    loadedUrls.push_back(url);
}

void WebViewObject::EvaluateJS(const std::string& js) {
    scripts.push_back(js);
}

void WebViewObject::Raise(const Callback& handler, const std::string& text) {
    // A copy: the handler may destroy this web view, and the handler with it.
    Callback call = handler;
    if (call)
        call(text);
}

} // namespace Sdk
