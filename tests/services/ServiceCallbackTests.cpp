/*
 * Raises the callbacks of the service listeners and checks, through the script trace, which script
 * function runs, with which arguments and on which frame. Each test starts the script host, gives
 * the scripts recording functions, raises callbacks and reads the trace around Frames, which tells
 * a call made at once from one queued for the main thread. The later tests cover posting from
 * another thread, script functions that are undefined or fail, and answers that arrive before the
 * scripts have run.
 */
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"
#include "services/AppleCallBackListener.h"
#include "services/AppsFlyerConversionCallBackListener.h"
#include "services/AppsFlyerDeepLinkListener.h"
#include "services/AppsFlyerUserInviteListener.h"
#include "services/FacebookCallBackListener.h"
#include "services/GoogleLoginCallbackListener.h"
#include "services/GooglePlayGamesHandlerImp.h"
#include "services/ZendeskCallBackListener.h"
#include "tests/services/ServiceTestSupport.h"

namespace {

using namespace Voru::EventSDK;
using Velmo::SDK::GoogleLogin::GoogleSignInStatusCode;

// One callback and its trace. The recorder writes only the last part of path, so
// 'LFriendManager.postFriendInfo' is expected as 'postFriendInfo();'.
struct Row {
    const char* path;
    std::function<void()> raise;
    const char* expected; // the trace the call leaves
    bool direct;          // made at once, not on the next frame
};

class ServiceCallbacks : public ServiceTest::Services {};

// Every listener callback reaches its script function with its arguments in order; rows
// that go through the main-thread queue arrive on the next frame.
TEST_F(ServiceCallbacks, EveryCallbackReachesItsScriptFunction) {
    Start();
    AppleCallBackListener apple;
    GoogleLoginCallbackListener google;
    FacebookCallBackListener fb;
    AppsFlyerConversionCallBackListener conversion;
    AppsFlyerDeepLinkListener deepLink;
    AppsFlyerUserInviteListener invite;
    ZendeskCallBackListener zendesk;
    Velmo::SDK::GoogleLogin::GoogleSignInUser user;
    // The three values differ, so a swapped argument order would show in the trace as something
    // other than tok,u1,a@b.
    user.IdToken = "tok";
    user.UserId = "u1";
    user.Email = "a@b";
    // The lambdas hold the listeners and user by reference, so the rows must not outlive this test
    // body. Some callbacks change shape on the way: OnSignInFailed("net", NetworkError) arrives as
    // 8,net with the status first, and BindFaceBookFail arrives without its message.
    const std::vector<Row> rows = {
        {"AppleAccountController.OnLoginResult", [&] { apple.OnLoginResult(true, "id"); }, "OnLoginResult(true,id);",
         false},
        {"AppleAccountController.OnAccountDataResult", [&] { apple.OnAccountDataResult(false, ""); },
         "OnAccountDataResult(false,);", false},
        {"AppleAccountController.OnCancelLogin", [&] { apple.OnCancelLogin(); }, "OnCancelLogin();", false},
        {"GoogleSignInManager.OnSignInSuccess", [&] { google.OnSignInSuccess(user); }, "OnSignInSuccess(tok,u1,a@b);",
         false},
        {"GoogleSignInManager.OnSilentSignInSuccess", [&] { google.OnSignInSilentSuccess(user); },
         "OnSilentSignInSuccess(tok,u1,a@b);", false},
        {"GoogleSignInManager.OnSignInFailed",
         [&] { google.OnSignInFailed("net", GoogleSignInStatusCode::NetworkError); }, "OnSignInFailed(8,net);", false},
        {"FacebookController.GetFBInfoCallback", [&] { fb.OnGetUserName("Ann", "t"); }, "GetFBInfoCallback(Ann,t);",
         false},
        {"FacebookController.BindFaceBook", [&] { fb.OnBindFacebook("t"); }, "BindFaceBook(t);", false},
        {"FacebookController.BindFaceBookFail", [&] { fb.OnBindFacebookFailed("denied"); }, "BindFaceBookFail();",
         false},
        {"ServerDataManager.UpdateAvatarUrl", [&] { fb.OnGetPlayerInfo(); }, "UpdateAvatarUrl();", true},
        {"LFriendManager.postFriendInfo", [&] { fb.OnGetFriendInfo(); }, "postFriendInfo();", false},
        {"FacebookController.OnSendInviteSuccess",
         [&] {
             // The list reaches the script as a table, which the recorder prints with spaces
             // between the items: {1 2}.
             fb.OnSendInviteFriend({"1", "2"}, "r9");
         },
         "OnSendInviteSuccess({1 2},r9);", false},
        {"FacebookController.OnSendRequestSuccess", [&] { fb.OnRequestAppUsers("7"); }, "OnSendRequestSuccess(7);",
         true},
        {"FacebookController.OnDeepLinkCallback", [&] { fb.OnDeepLinkToFacebook("fb://x"); },
         "OnDeepLinkCallback(fb://x);", true},
        {"FacebookController.OnError", [&] { fb.OnError("Tag", "msg"); }, "OnError(Tag,msg);", true},
        {"ServerDataUtils.ConversionDataSuccess", [&] { conversion.onConversionDataSuccess("{}"); },
         "ConversionDataSuccess({});", true},
        {"ServerDataUtils.onConversionDataFail", [&] { conversion.onConversionDataFail("e"); },
         "onConversionDataFail(e);", true},
        {"ServerDataUtils.onAppOpenAttribution", [&] { conversion.onAppOpenAttribution("{\"a\":1}"); },
         "onAppOpenAttribution({\"a\":1});", true},
        {"ServerDataUtils.onAppOpenAttributionFailure", [&] { conversion.onAppOpenAttributionFailure("e"); },
         "onAppOpenAttributionFailure(e);", true},
        {"ServerDataUtils.onDeepLink", [&] { deepLink.onDeepLink(1, "NOT_FOUND"); }, "onDeepLink(1,NOT_FOUND);", true},
        {"ServerDataUtils.onInviteLinkGenerated", [&] { invite.onInviteLinkGenerated("l"); },
         "onInviteLinkGenerated(l);", true},
        {"ServerDataUtils.onInviteLinkGeneratedFailure", [&] { invite.onInviteLinkGeneratedFailure("e"); },
         "onInviteLinkGeneratedFailure(e);", true},
        {"ServerDataUtils.onOpenStoreLinkGenerated", [&] { invite.onOpenStoreLinkGenerated("s"); },
         "onOpenStoreLinkGenerated(s);", true},
        {"ZendeskCallbackUtil.OnError", [&] { zendesk.OnError("z"); }, "OnError(z);", true},
        {"ZendeskCallbackUtil.PauseApplicationInternal", [&] { zendesk.PauseApplicationInternal(); },
         "PauseApplicationInternal();", true},
        {"ZendeskCallbackUtil.ResumeApplicationInternal", [&] { zendesk.ResumeApplicationInternal(); },
         "ResumeApplicationInternal();", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        // Defined just before the call. Record reuses a table that already exists, so functions of
        // earlier rows stay in place, and a callback that reached the wrong one would show in the
        // trace.
        Run(std::string("Record('") + row.path + "')");
        row.raise();
        // TakeTrace empties the trace, so the check after the frame sees only what that frame
        // added. A direct row must give its text here and nothing later, a queued row the reverse,
        // which also catches a call delivered twice.
        EXPECT_EQ(TakeTrace(), row.direct ? row.expected : "");
        Frames(1);
        EXPECT_EQ(TakeTrace(), row.direct ? "" : row.expected);
    }
    // Single and multi requests call nothing.
    Run("Record('FacebookController.OnRequestSingleUser') Record('FacebookController.OnRequestMultiUser')");
    // Both functions are recorded first because a callback to an undefined function leaves no
    // trace either, and the empty result would then prove nothing.
    fb.OnRequestSingleUser("1", 0);
    fb.OnRequestMultiUser({"1"}, 1);
    Frames(1);
    EXPECT_EQ(TakeTrace(), "");
}

// "Main" rows may come from another thread; they arrive in posting order.
TEST_F(ServiceCallbacks, MainRowsFromAnotherThreadArriveInOrder) {
    Start();
    Run("Record('FacebookController.BindFaceBook') Record('LFriendManager.postFriendInfo')");
    FacebookCallBackListener fb;
    // The thread is joined before the frame runs, so all three calls have been posted by then and
    // the test does not depend on thread timing.
    std::thread([&] {
        fb.OnBindFacebook("a");
        fb.OnGetFriendInfo();
        fb.OnBindFacebook("b");
    }).join();
    Frames(1);
    // The second BindFaceBook comes after postFriendInfo, so calls are neither grouped by function
    // nor merged.
    EXPECT_EQ(TakeTrace(), "BindFaceBook(a);postFriendInfo();BindFaceBook(b);");
}

// A missing function calls nothing and logs nothing; a failing script function is
// logged and the next callback still runs (except Google's, which go on to the frame).
TEST_F(ServiceCallbacks, MissingAndFailingScriptFunctions) {
    Start();
    Engine::Debug::Capture capture;
    FacebookCallBackListener fb;
    // The plain recorder script defines neither function. OnError is called at once and
    // OnBindFacebook through the queue, so both routes are tried with nothing to call.
    fb.OnError("t", "m");
    fb.OnBindFacebook("x");
    Frames(1);
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);

    // Replaces the whole FacebookController table. The Record below then adds OnDeepLinkCallback
    // to this same table and leaves the failing OnError in it.
    Run("FacebookController = { OnError = function() error('boom') end }");
    Run("Record('FacebookController.OnDeepLinkCallback')");
    fb.OnError("t", "m");
    fb.OnDeepLinkToFacebook("u");
    EXPECT_TRUE(capture.Contains("[ServiceCallback] FacebookController.OnError"));
    // OnError raised its error without recording anything, so only the callback made after it is
    // in the trace.
    EXPECT_EQ(TakeTrace(), "OnDeepLinkCallback(u);");
}

// A Play Games answer that comes before the scripts run is delivered once, on the first
// frame after the host reports it has loaded them; the friends rows share one function.
TEST_F(ServiceCallbacks, PlayGamesAnswersWaitForTheScripts) {
    GooglePlayGamesHandlerImp handler;
    handler.OnAuthentication(4);
    handler.OnShowCompareProfileWithAlternativeNameHintsUI("f1", 0);
    Frames(3);
    // Replaces the script written by SetUp and must come before Start, so that both functions
    // exist once Main.lua has run.
    WriteScript("Main.lua", std::string(ServiceTest::kRecorder) +
                                "Record('GooglePlayGamesUtils.OnAuthenticationCallback')\n"
                                "Record('GooglePlayGamesUtils.OnLoadFriendsCallback')\n");
    Start();
    Frames(1);
    // The answers come in the order they were raised; the compare-profile answer uses
    // OnLoadFriendsCallback with the friend's id and status.
    EXPECT_EQ(TakeTrace(), "OnAuthenticationCallback(4);OnLoadFriendsCallback(f1,0);");
    handler.OnLoadMoreFriends(3);
    handler.OnLoadFriends(2);
    // No frame runs between the calls and this check: once the scripts are up, answers go straight
    // through.
    EXPECT_EQ(TakeTrace(), "OnLoadFriendsCallback(3);OnLoadFriendsCallback(2);");
    Frames(2);
    // More frames add nothing, so the answers held back earlier are not delivered again.
    EXPECT_EQ(TakeTrace(), "");
}

} // namespace
