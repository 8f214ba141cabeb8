/*
 * Exercises Apple sign-in through its two bridges, a web page and the platform's own manager, and
 * follows each result to the Lua controller functions. In the web flow a script call opens a page,
 * a navigation to the callback address closes it, and that address is then read over HTTP to get
 * the reply. In the native flow an answer is queued on the manager and delivered as frames run.
 * The scripts' side is a recorder, so results are compared as trace text such as
 * "OnLoginResult(true,t2);".
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/native/Device.h"
#include "platform/sdk/AppleAuthManager.h"
#include "platform/sdk/WebViewObject.h"
#include "services/AppleAuthApp.h"
#include "services/AppleAuthAppBridge.h"
#include "services/AppleAuthHelper.h"
#include "services/AppleAuthWebView.h"
#include "services/AppleCallBackListener.h"
#include "services/ReturnData.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/support/TestHttpServer.h"

namespace {

using Velmo::AppleAuth::AppleAuthApp;
using Velmo::AppleAuth::AppleAuthHelper;
using Velmo::AppleAuth::AppleAuthWebView;

// Starts the engine with a recording Main.lua and installs the web bridge through Init, with a
// callback address on the test's own HTTP server. The script must be written before Start, which
// runs it.
class AppleSignIn : public ServiceTest::Services {
protected:
    void SetUp() override {
        Services::SetUp();
        std::string main = ServiceTest::kRecorder;
        for (const char* f : {"AppleAccountController.OnLoginResult", "AppleAccountController.OnAccountDataResult",
                              "AppleAccountController.OnCancelLogin"})
            main += std::string("Record('") + f + "')\n";
        WriteScript("Main.lua", main);
        Start();
        callbackUrl = server.BaseUrl() + "/cb";
        AppleAuthHelper::Init("https://login.example/apple sign in", callbackUrl,
                              std::make_shared<AppleCallBackListener>());
    }
    // The bridge is a static and would otherwise carry this test's listener and callback address
    // into the next one, so it is dropped before the engine is taken down.
    void TearDown() override {
        AppleAuthHelper::bridge.reset();
        Native::Device::Reset();
        Services::TearDown();
    }
    // Null means no page is open. The view itself may still exist: after a callback Find returns
    // it, while its page is gone.
    static Sdk::WebViewObject* Page() {
        AppleAuthWebView* view = AppleAuthWebView::Find();
        return view ? view->webViewObject.Get() : nullptr;
    }
    // Frames until the scripts were called (the callback address is read over HTTP).
    std::string Settle() {
        ::EngineTest::FramesUntil([this] { return Trace() != ""; }, 200);
        // The extra frame gives a second, unwanted report the chance to show up in the trace.
        Frames(1);
        return TakeTrace();
    }

    TestSupport::TestHttpServer server;
    std::string callbackUrl;
};

// The login page opens with its options; navigations elsewhere, even ones naming the
// callback address in their query, are ignored; the callback address closes the page
// and its reply goes to the scripts. Neither the code in the address nor the token is
// logged.
TEST_F(AppleSignIn, WebViewReportsTheCallbackReply) {
    // Capturing starts before the sign-in, so the scan at the end covers the messages of the whole
    // flow.
    Engine::Debug::Capture log;
    Run("Velmo.AppleAuth.AppleAuthHelper.SignInWithApple()");
    Sdk::WebViewObject* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->gameObject()->name(), "AppleAuthWebViewObject");
    EXPECT_EQ(AppleAuthWebView::Find()->gameObject()->name(), "AppleAuthWebView");
    EXPECT_TRUE(AppleAuthWebView::Find()->gameObject()->IsPersistent());
    EXPECT_TRUE(page->visible);
    EXPECT_EQ(std::vector<int>(page->margins, page->margins + 4), (std::vector<int>{0, 70, 0, 0}));
    EXPECT_FALSE(page->options.transparent);
    EXPECT_TRUE(page->options.zoom);
    EXPECT_FALSE(page->options.separated);
    // The spaces in the address given to Init are escaped before loading.
    EXPECT_EQ(page->loadedUrls, (std::vector<std::string>{"https://login.example/apple%20sign%20in"}));
    EXPECT_TRUE(log.Contains("WebViewManager loadAppleWebView Step: Login"));

    // Once loaded, the page gets one script that reads the browser's user agent.
    page->RaiseLoaded("https://login.example/apple");
    ASSERT_EQ(page->scripts.size(), 1u);
    EXPECT_NE(page->scripts[0].find("'ua=' + navigator.userAgent"), std::string::npos);
    // In turn: an unrelated site, the callback address inside a query, and an address that merely
    // begins with the callback text ("/cbx.other/"). None of them may close the page.
    for (const std::string& elsewhere : std::vector<std::string>{
             "https://appleid.example/auth", "https://other.example/?next=" + callbackUrl, callbackUrl + "x.other/"}) {
        page->RaiseStarted(elsewhere);
        ASSERT_EQ(Page(), page) << elsewhere;
    }

    // The reply has to be in place before the navigation, which closes the page and sets off the
    // read.
    server.SetResponse("cb", R"({"code":"0","_identityToken":"tok-0"})");
    page->RaiseStarted(callbackUrl + "?code=c0de-secret");
    EXPECT_EQ(Page(), nullptr);
    EXPECT_FALSE(AppleAuthWebView::Find()->isOpenWebView);
    // Code "0" is not a success, yet the token in the reply is still handed to the scripts.
    EXPECT_EQ(Settle(), "OnLoginResult(false,tok-0);");
    ASSERT_FALSE(server.Requests().empty());
    // The server got the full query, so the address is shortened for the log alone and not for the
    // request.
    EXPECT_EQ(server.Requests().back().query, "code=c0de-secret");
    for (const std::string& m : log.Messages()) {
        EXPECT_EQ(m.find("c0de-secret"), std::string::npos) << m;
        EXPECT_EQ(m.find("tok-0"), std::string::npos) << m;
    }
    EXPECT_TRUE(log.Contains("CallOnStarted[" + callbackUrl + "?...]"));
}

// The step decides the report; code "1" alone is a success; a failed or unreadable
// read reports an empty reply.
TEST_F(AppleSignIn, RepliesPerStep) {
    struct Case {
        const char* call;
        const char* reply;
        int status;
        const char* trace;
    };
    // A code must be the string "1"; the number 1 leads to a failure with an empty token. The last
    // row has a valid success body, but status 500 makes the read fail, so the body is not used.
    const Case cases[] = {
        {"GetAccountData", R"({"code":"1","_identityToken":"t1"})", 200, "OnAccountDataResult(true,t1);"},
        {"SignInWithApple", R"({"code":"1","_identityToken":"t2"})", 200, "OnLoginResult(true,t2);"},
        {"SignInWithApple", R"({"code":1,"_identityToken":"t3"})", 200, "OnLoginResult(false,);"},
        {"SignInWithApple", "not json", 200, "OnLoginResult(false,);"},
        {"GetAccountData", R"({"code":"1","_identityToken":"t4"})", 500, "OnAccountDataResult(false,);"},
    };
    for (const Case& c : cases) {
        Engine::Debug::Capture log;
        server.SetResponse("cb", c.reply, c.status);
        // The callback closed the page of the previous case, so each call opens a new one.
        Run(std::string("Velmo.AppleAuth.AppleAuthHelper.") + c.call + "()");
        ASSERT_NE(Page(), nullptr) << c.call;
        Page()->RaiseStarted(callbackUrl);
        EXPECT_EQ(Settle(), c.trace) << c.reply;
        // The read error is logged for the bad status only. A reply that is not JSON but came with
        // 200 is a successful read.
        EXPECT_EQ(log.Contains("readurl error"), c.status != 200) << c.reply;
    }
}

// Back with the page open cancels once and closes it; back without a page does nothing.
// A second sign-in while the page is open only changes the step.
TEST_F(AppleSignIn, BackKeyCancelsAndSecondCallChangesTheStep) {
    Run("Velmo.AppleAuth.AppleAuthHelper.SignInWithApple()");
    Run("Velmo.AppleAuth.AppleAuthHelper.GetAccountData()");
    ASSERT_NE(Page(), nullptr);
    // Still one address, so the second call did not load the page again; the step is now
    // GetAccountData, which decides the function a later reply would go to.
    EXPECT_EQ(Page()->loadedUrls.size(), 1u);
    EXPECT_EQ(AppleAuthWebView::Find()->step, Velmo::AppleAuth::AppleAuthStepType::GetAccountData);
    // The first round closes the page and the second finds none, so the trace holds a single
    // cancel. Releasing the key makes the next press a new one.
    for (int i = 0; i < 2; ++i) {
        Engine::Input::PressKey(Engine::KeyCode::Escape);
        Frames(2);
        Engine::Input::ReleaseKey(Engine::KeyCode::Escape);
    }
    EXPECT_EQ(TakeTrace(), "OnCancelLogin();");
    EXPECT_EQ(Page(), nullptr);
}

// A page name among the installed files is copied with its picture and script to the
// writable folder and loaded from there; a missing companion is skipped; a name that
// leaves the folders is refused.
TEST_F(AppleSignIn, InstalledPageIsCopiedThenLoaded) {
    const auto content = Engine::Application::contentPath();
    const auto data = Engine::Application::persistentDataPath();
    ::EngineTest::PutFile(content, "apple/login page.html", "<html>");
    ::EngineTest::PutFile(content, "apple/login page.js", "js");
    // Replaces the web address set up by the fixture with a page name relative to the installed
    // files.
    AppleAuthHelper::Init("apple/login page.html", callbackUrl, std::make_shared<AppleCallBackListener>());
    Engine::Debug::Capture log;
    Run("Velmo.AppleAuth.AppleAuthHelper.SignInWithApple()");
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(data / "apple/login page.js"));
    EXPECT_FALSE(std::filesystem::exists(data / "apple/login page.jpg"));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u); // the missing picture
    const std::string written = (data / "apple/login page.html").string();
    ASSERT_TRUE(std::filesystem::exists(written));
    std::string expected = "file://" + written;
    // Each round replaces one space anywhere in the path, including those from the temporary
    // folder. The search can restart at the beginning because "%20" has no space in it, so the
    // loop ends.
    for (std::size_t at = expected.find(' '); at != std::string::npos; at = expected.find(' '))
        expected.replace(at, 1, "%20");
    EXPECT_EQ(Page()->loadedUrls, (std::vector<std::string>{expected}));

    Run("Velmo.AppleAuth.AppleAuthHelper.GetAccountData()"); // open: nothing copied again
    // The page has to be closed first, since a sign-in with an open page changes only the step and
    // would not try the new name.
    AppleAuthWebView::Find()->CloseWebView();
    ::EngineTest::PutFile(temp.path(), "secret.html", "x");
    AppleAuthHelper::Init("../../secret.html", callbackUrl, std::make_shared<AppleCallBackListener>());
    Run("Velmo.AppleAuth.AppleAuthHelper.SignInWithApple()");
    ASSERT_NE(Page(), nullptr);
    // The page object is still created for a refused name, but no address is loaded into it.
    EXPECT_TRUE(Page()->loadedUrls.empty());
    EXPECT_TRUE(log.Contains("AppleAuthWebView page not loaded"));
}

// With no bridge each of the two calls logs one error, and no web view is made.
TEST_F(AppleSignIn, BeforeInitOnlyLogs) {
    AppleAuthHelper::bridge.reset();
    Engine::Debug::Capture log;
    Run("Velmo.AppleAuth.AppleAuthHelper.SignInWithApple() Velmo.AppleAuth.AppleAuthHelper.GetAccountData()");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
    EXPECT_TRUE(log.Contains("AppleAuthHelper Error: Has not initialize yet, please call Init first"));
    EXPECT_EQ(AppleAuthWebView::Find(), nullptr);
}

// The native bridge on iOS: the platform's answer arrives with the manager's events;
// the user id is kept, the token reported; failures and password credentials report
// (false, ""). Elsewhere there is no manager and nothing is asked.
TEST_F(AppleSignIn, NativeBridge) {
    // The platform is set before the singleton is first asked for its manager in this test; the
    // number 1 is the one under which a manager is available here.
    Native::Device::Update([](Native::DeviceFacts& f) { f.platform = 1; });
    auto native = std::make_unique<Velmo::AppleAuth::AppleAuthAppBridge>();
    // The listener is attached before the move, because native is empty afterwards. The assignment
    // also replaces the web bridge installed by the fixture.
    native->EventHandler = std::make_shared<AppleCallBackListener>();
    AppleAuthHelper::bridge = std::move(native);
    Run("Velmo.AppleAuth.AppleAuthHelper.SignInWithApple()");
    Sdk::AppleAuthManager* manager = AppleAuthApp::Instance().appleAuthManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->requests.size(), 1u);
    EXPECT_TRUE(manager->requests[0].requestEmail && manager->requests[0].requestFullName);
    EXPECT_TRUE(manager->requests[0].nonce.empty() && manager->requests[0].state.empty());
    ASSERT_TRUE(manager->Answer({true, "user-1", "id-token"}));
    EXPECT_EQ(TakeTrace(), ""); // delivered by the manager's update
    Frames(2);
    EXPECT_EQ(TakeTrace(), "OnLoginResult(true,id-token);");
    // The user id is stored in the preferences under this key; the scripts receive the token only.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("AppleUserId", ""), "user-1");

    Run("Velmo.AppleAuth.AppleAuthHelper.GetAccountData()");
    // The failure and the next answer are both queued before any frame runs. They are delivered in
    // that order, and each is reported for the step of its own request.
    ASSERT_TRUE(manager->Fail("canceled"));
    Run("Velmo.AppleAuth.AppleAuthHelper.SignInWithApple()");
    ASSERT_TRUE(manager->Answer({false, "user-2", ""}));
    Frames(2);
    EXPECT_EQ(TakeTrace(), "OnAccountDataResult(false,);OnLoginResult(false,);");
    // The second answer is not an Apple ID credential, so "user-2" does not overwrite the stored
    // id.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("AppleUserId", ""), "user-1");
}

// Without a manager the app object can still be used: asking for the manager logs the unsupported
// platform, and a sign-in call logs and returns.
TEST_F(AppleSignIn, NativeBridgeWithoutPlatformSupport) {
    Native::Device::Update([](Native::DeviceFacts& f) { f.platform = 2; });
    Engine::Debug::Capture log;
    AppleAuthApp& app = AppleAuthApp::Instance();
    EXPECT_EQ(app.appleAuthManager(), nullptr);
    EXPECT_TRUE(log.Contains("AppleAuthHelper 不支持的平台"));
    app.SignInWithApple(Velmo::AppleAuth::AppleAuthStepType::Login);
    EXPECT_TRUE(log.Contains("AppleAuthHelper _appleAuthManager == null"));
}

// The callback match and the log form, on the edges of their rules.
TEST(AppleCallbackAddress, MatchesOnlyTheCallbackAddress) {
    // Both functions checked first are static and work on text alone, so this test needs no engine
    // fixture.
    struct Case {
        const char* url;
        const char* backUrl;
        bool matches;
    };
    // After the callback text the address must end or go on at a boundary such as "?" or "/":
    // "/cb/done" matches and "/cbx" does not, nor does a host that merely continues the expected
    // one. A callback without a scheme matches an https address but not an ftp one. An empty
    // callback matches nothing, where a bare prefix test would match everything.
    const Case cases[] = {
        {"https://game.example/cb?code=1", "https://game.example/cb", true},
        {"https://game.example/cb", "https://game.example/cb", true},
        {"https://game.example/cb/done", "https://game.example/cb", true},
        {"https://game.example/cbx", "https://game.example/cb", false},
        {"https://game.example.other.net/", "https://game.example", false},
        {"https://other.net/?r=https://game.example/cb", "https://game.example/cb", false},
        {"https://game.example/cb?x", "game.example/cb", true},
        {"ftp://game.example/cb", "game.example/cb", false},
        {"https://game.example/cb?s=", "https://game.example/cb?s=", true},
        {"anything", "", false},
        {"", "https://game.example/cb", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppleAuthWebView::IsCallbackUrl(c.url, c.backUrl), c.matches) << c.url << " / " << c.backUrl;
    // Each word is cut after its first "?" or "#" and gets "...", up to the next space. The rule
    // looks at words and not at addresses, so "c?" is changed as well, while "a" and "b" stay.
    EXPECT_EQ(AppleAuthWebView::WithoutQuery("a https://x/cb?code=1&t=2 b #frag c?"),
              "a https://x/cb?... b #... c?...");
    // JSON that is not an object gives an empty code instead of an exception, and members the
    // parser doesn't know are ignored.
    EXPECT_EQ(Velmo::AppleAuth::ReturnData::Parse("[]").code, "");
    EXPECT_EQ(Velmo::AppleAuth::ReturnData::Parse(R"({"code":"1","extra":[1]})").code, "1");
}

} // namespace
