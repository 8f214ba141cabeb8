/*
 * Shows the login page in a web view, watches for the callback address and reports what that
 * address answers. LoadAppleWebView opens the page, and the view's started handler checks each
 * address with IsCallbackUrl. On a match it closes the page and starts ReadUrl, which fetches the
 * reply and passes it to AppleLoginSuccess and so to EventHandler. webViewObject and isOpenWebView
 * describe the same page and are reset together in CloseWebView.
 */
#include "services/AppleAuthWebView.h"

#include <exception>
#include <filesystem>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WebRequest.h"
#include "services/ReturnData.h"

namespace Velmo::AppleAuth {

namespace {
Engine::Ref<AppleAuthWebView> gInstance;

// The callback reply is a few short texts; anything much larger is no reply of ours.
constexpr std::size_t kMaxReplyBytes = 1u << 20;

std::string SpacesEscaped(std::string url) {
    // The search goes on three characters later, past the "%20" just written. Only spaces change,
    // so escapes already in the address are not escaped twice.
    for (std::size_t at = url.find(' '); at != std::string::npos; at = url.find(' ', at + 3))
        url.replace(at, 1, "%20");
    return url;
}

// The search resumes behind the inserted text, so replacing ".html" with ".html", as the page's
// own pass does, still ends. The text to replace must not be empty, since an empty one is found at
// every position.
std::string ReplacedAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The start position must not lie beyond the end of the text, or the unsigned subtraction wraps
// round to a huge length.
bool StartsWith(const std::string& text, std::size_t from, const std::string& prefix) {
    return text.size() - from >= prefix.size() && text.compare(from, prefix.size(), prefix) == 0;
}

// url[from..] begins with backUrl and ends there or goes on past a boundary, so that
// "https://game.example" does not match "https://game.example.other.net".
bool BeginsWithAddress(const std::string& url, std::size_t from, const std::string& backUrl) {
    if (!StartsWith(url, from, backUrl))
        return false;
    const std::size_t next = from + backUrl.size();
    if (next == url.size())
        return true;
    const std::string boundary = "/?#&=";
    // A backUrl that already ends in a boundary may be followed by anything: one ending in
    // "?code=" accepts "?code=12". Otherwise the next character must open a path, query or
    // fragment, so one ending in "/cb" accepts "/cb?x=1" but refuses "/cbx". The empty backUrl has
    // to be ruled out by the caller, because back() needs a character.
    return boundary.find(backUrl.back()) != std::string::npos ||
           std::string("/?#").find(url[next]) != std::string::npos;
}
} // namespace

AppleAuthWebView& AppleAuthWebView::Instance() {
    if (AppleAuthWebView* existing = gInstance.Get())
        return *existing;
    Engine::GameObject* go = Engine::GameObject::Create(OBJECT_NAME);
    Engine::SceneManager::DontDestroyOnLoad(go);
    auto* view = go->AddComponent<AppleAuthWebView>();
    gInstance = view;
    return *view;
}

AppleAuthWebView* AppleAuthWebView::Find() {
    return gInstance.Get();
}

bool AppleAuthWebView::IsCallbackUrl(const std::string& url, const std::string& backUrl) {
    // An empty prefix would match whatever the page loads.
    if (backUrl.empty())
        return false;
    if (BeginsWithAddress(url, 0, backUrl))
        return true;
    if (backUrl.find("://") != std::string::npos)
        return false;
    for (const std::string scheme : {"http://", "https://"})
        if (StartsWith(url, 0, scheme) && BeginsWithAddress(url, scheme.size(), backUrl))
            return true;
    return false;
}

// For example, "a?x=1 b#c" becomes "a?... b#...". A "#" inside a query disappears with it, and a
// tab or line break ends the cut just as a space does.
std::string AppleAuthWebView::WithoutQuery(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '?' && c != '#') {
            out += c;
            continue;
        }
        out += c;
        out += "...";
        while (i + 1 < text.size() && text[i + 1] != ' ' && text[i + 1] != '\n' && text[i + 1] != '\t')
            ++i;
    }
    return out;
}

void AppleAuthWebView::LoadAppleWebView(AppleAuthStepType newStep, const std::string& Url, const std::string& backUrl) {
    // Set even when a page is already open, so that page's result is reported for the latest
    // request. The addresses of the later call are then not used.
    step = newStep;
    Engine::Debug::Log("WebViewManager loadAppleWebView Step: " + StepName(step));
    if (!isOpenWebView)
        OpenPage(Url, backUrl);
}

void AppleAuthWebView::OpenPage(const std::string& Url, const std::string& backUrl) {
    Sdk::WebViewObject* view = webViewObject.Get();
    if (!view) {
        // A child of this kept object, so a scene load does not take the page away.
        Engine::GameObject* go = Engine::GameObject::Create(WEB_VIEW_OBJECT_NAME, &transform());
        view = go->AddComponent<Sdk::WebViewObject>();
        webViewObject = view;
        // The handlers can outlive either object, so they hold Refs and check them on each call.
        const Engine::Ref<AppleAuthWebView> self = this;
        const Engine::Ref<Sdk::WebViewObject> page = view;
        auto log = [](const char* tag) {
            return [tag](const std::string& text) {
                Engine::Debug::Log(std::string(tag) + "[" + WithoutQuery(text) + "]");
            };
        };
        Sdk::WebViewObject::Handlers handlers;
        handlers.cb = log("CallFromJS");
        handlers.err = log("CallOnError");
        handlers.ld = [page](const std::string& url) {
            Engine::Debug::Log("CallOnLoaded[" + WithoutQuery(url) + "]");
            if (Sdk::WebViewObject* v = page.Get())
                v->EvaluateJS(Sdk::WebViewObject::PostMessageScript("'ua=' + navigator.userAgent"));
        };
        handlers.hooked = log("CallOnHooked");
        // backUrl is copied into the handler when the view is created. A different callback
        // address therefore takes effect only with a new view, after CloseWebView.
        handlers.started = [self, backUrl](const std::string& url) {
            Engine::Debug::Log("CallOnStarted[" + WithoutQuery(url) + "]");
            AppleAuthWebView* owner = self.Get();
            if (!owner || !IsCallbackUrl(url, backUrl))
                return;
            owner->CloseWebView();
            // The coroutine runs on this component and not on the closed page's object, so closing
            // the page does not end the read. ReadUrl takes the address by value because it goes
            // on after this handler has returned.
            owner->StartCoroutine(owner->ReadUrl(url));
        };
        Sdk::WebViewOptions options;
        options.transparent = false;
        options.zoom = true;
        options.separated = false;
        view->Init(std::move(handlers), options);
        isOpenWebView = true;
    }
    view->SetMargins(0, 70, 0, 0);
    view->SetVisibility(true);
    // With position 0, rfind tests only the start of the text. Whatever begins with "http" counts
    // as a web address, so an installed page's name must not begin that way.
    if (Url.rfind("http", 0) == 0) {
        LoadURL(SpacesEscaped(Url));
        return;
    }
    CopyInstalledPage(Url);
}

// The page and its picture and script go from the installed files to the writable
// folder, under the same relative name, and the page is loaded from there. The name
// comes from the scripts: it must stay inside both folders.
void AppleAuthWebView::CopyInstalledPage(const std::string& Url) {
    // The page comes last, so its picture and script are in place before it loads: "login.html"
    // gives "login.jpg", "login.js" and then "login.html". Each file has its own try, so a missing
    // picture or script costs a warning and the page still opens. If the page itself fails,
    // LoadURL is not reached.
    for (const char* ext : {".jpg", ".js", ".html"}) {
        const std::string rel = ReplacedAll(Url, ".html", ext);
        const bool page = std::string(ext) == ".html";
        try {
            const auto from =
                Engine::Files::Resolve(Engine::Application::contentPath(), rel, Engine::Files::NameForm::RelativePath);
            const auto to = Engine::Files::Resolve(Engine::Application::persistentDataPath(), rel,
                                                   Engine::Files::NameForm::RelativePath);
            Engine::Files::WriteAtomic(to, Engine::Files::ReadGuarded(from));
            if (page)
                LoadURL(SpacesEscaped("file://" + to.string()));
        } catch (const std::exception& e) {
            if (page)
                Engine::Debug::LogError(std::string("AppleAuthWebView page not loaded: ") + e.what());
            else
                Engine::Debug::LogWarning(std::string("AppleAuthWebView file not copied: ") + e.what());
        }
    }
}

void AppleAuthWebView::LoadURL(const std::string& url) {
    if (Sdk::WebViewObject* view = webViewObject.Get())
        view->LoadURL(url);
}

void AppleAuthWebView::CancelLogin() {
    if (EventHandler)
        EventHandler->OnCancelLogin();
}

// Also works with no page open, when it only resets the two fields. Clearing them lets the next
// LoadAppleWebView create a new view with new handlers.
void AppleAuthWebView::CloseWebView() {
    if (Sdk::WebViewObject* view = webViewObject.Get())
        Engine::Object::DestroyImmediate(view->gameObject());
    webViewObject = {};
    isOpenWebView = false;
}

Engine::Routine AppleAuthWebView::ReadUrl(std::string url) {
    auto request = Engine::WebRequest::Get(url);
    // The limit has to be set before Send starts the transfer.
    request->maxBodyBytes = kMaxReplyBytes;
    request->Send();
    co_await request->Done();
    std::string body;
    if (request->result() == Engine::WebRequest::Result::Success)
        body = request->text();
    else
        Engine::Debug::LogError("readurl error" + WithoutQuery(request->error()));
    // Reached after a failed read too, with an empty body, so the receiver gets an answer instead
    // of waiting for one.
    const ReturnData reply = ReturnData::Parse(body);
    AppleLoginSuccess(reply.code, reply._identityToken, step);
}

// Handles failures as well as successes: only the exact code "1" counts as success, and the token
// is passed on in both cases. A step other than the two known ones reports nothing.
void AppleAuthWebView::AppleLoginSuccess(const std::string& code, const std::string& token, AppleAuthStepType forStep) {
    if (forStep != AppleAuthStepType::Login && forStep != AppleAuthStepType::GetAccountData)
        return;
    const bool success = code == "1";
    if (!EventHandler)
        return;
    if (forStep == AppleAuthStepType::GetAccountData)
        EventHandler->OnAccountDataResult(success, token);
    else
        EventHandler->OnLoginResult(success, token);
}

void AppleAuthWebView::Update() {
    if (isOpenWebView && Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        // The receiver hears of the cancel while the page still exists; the page goes afterwards.
        CancelLogin();
        CloseWebView();
    }
}

} // namespace Velmo::AppleAuth
