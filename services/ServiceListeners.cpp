/*
 * Forwards results from the sign-in, social, attribution, support and game-service SDKs to script
 * functions named by dotted path. The listeners keep no state; what differs is the ScriptCallback
 * route each one picks. Main and MainPropagate queue the call for the main thread, Direct runs it
 * before the callback returns, and Wait holds it until the scripts have loaded. When changing a
 * route, check which thread the SDK calls on and whether the scripts may still be loading. The
 * paths are plain text, so a renamed script function is not noticed by the compiler.
 */
#include "platform/engine/Debug.h"
#include "services/AppleCallBackListener.h"
#include "services/AppsFlyerConversionCallBackListener.h"
#include "services/AppsFlyerDeepLinkListener.h"
#include "services/AppsFlyerUserInviteListener.h"
#include "services/FacebookCallBackListener.h"
#include "services/GoogleLoginCallbackListener.h"
#include "services/GooglePlayGamesHandlerImp.h"
#include "services/ScriptCallback.h"
#include "services/ZendeskCallBackListener.h"

// Apple: a debug line first, without the data (the identity token is a secret).
void AppleCallBackListener::OnLoginResult(bool success, const std::string& data) {
    Engine::Debug::Log(std::string("[AppleCallBackListener] OnLoginResult success: ") + (success ? "True" : "False"));
    ScriptCallback::Main("AppleAccountController.OnLoginResult", success, data);
}

// As with the login result, just the flag is logged; the data goes to the scripts alone.
void AppleCallBackListener::OnAccountDataResult(bool success, const std::string& data) {
    Engine::Debug::Log(std::string("[AppleCallBackListener] OnAccountDataResult success: ") +
                       (success ? "True" : "False"));
    ScriptCallback::Main("AppleAccountController.OnAccountDataResult", success, data);
}

// Passes no arguments, so the script function learns of the cancellation by being called.
void AppleCallBackListener::OnCancelLogin() {
    Engine::Debug::Log("[AppleCallBackListener] OnCancelLogin");
    ScriptCallback::Main("AppleAccountController.OnCancelLogin");
}

namespace Voru::EventSDK {

using Velmo::SDK::GoogleLogin::GoogleSignInStatusCode;
using Velmo::SDK::GoogleLogin::GoogleSignInUser;

// The three fields are copied into the queued call, so user need not outlive this callback. The
// scripts receive them by position: token, id, email. A script error goes on to the queue's drain.
void GoogleLoginCallbackListener::OnSignInSuccess(const GoogleSignInUser& user) {
    ScriptCallback::MainPropagate("GoogleSignInManager.OnSignInSuccess", user.IdToken, user.UserId, user.Email);
}

// The script name puts Silent before SignIn, unlike this method's name; the path has to match the
// script side.
void GoogleLoginCallbackListener::OnSignInSilentSuccess(const GoogleSignInUser& user) {
    ScriptCallback::MainPropagate("GoogleSignInManager.OnSilentSignInSuccess", user.IdToken, user.UserId, user.Email);
}

// The status goes first, the reverse of this method's parameters, and is cast to int because the
// enum is not one of the types Value can hold.
void GoogleLoginCallbackListener::OnSignInFailed(const std::string& message, GoogleSignInStatusCode status) {
    ScriptCallback::MainPropagate("GoogleSignInManager.OnSignInFailed", static_cast<int>(status), message);
}

void FacebookCallBackListener::OnGetUserName(const std::string& fbName, const std::string& fbToken) {
    ScriptCallback::Main("FacebookController.GetFBInfoCallback", fbName, fbToken);
}

void FacebookCallBackListener::OnBindFacebook(const std::string& fbToken) {
    ScriptCallback::Main("FacebookController.BindFaceBook", fbToken);
}

// The SDK's message is dropped; the scripts are told just that binding failed.
void FacebookCallBackListener::OnBindFacebookFailed(const std::string&) {
    ScriptCallback::Main("FacebookController.BindFaceBookFail");
}

// Runs the script on the calling thread, so this callback must arrive on the main thread;
// OnGetFriendInfo below is queued instead.
void FacebookCallBackListener::OnGetPlayerInfo() {
    ScriptCallback::Direct("ServerDataManager.UpdateAvatarUrl");
}

void FacebookCallBackListener::OnGetFriendInfo() {
    ScriptCallback::Main("LFriendManager.postFriendInfo");
}

// The list is copied into the queued call and reaches the script function as one argument, ahead
// of the invite id.
void FacebookCallBackListener::OnSendInviteFriend(const std::vector<std::string>& friendList,
                                                  const std::string& inviteId) {
    ScriptCallback::Main("FacebookController.OnSendInviteSuccess", friendList, inviteId);
}

void FacebookCallBackListener::OnRequestAppUsers(const std::string& userId) {
    ScriptCallback::Direct("FacebookController.OnSendRequestSuccess", userId);
}

// Has no effect: neither the user nor the number is passed on to the scripts.
void FacebookCallBackListener::OnRequestSingleUser(const std::string&, int) {}

// Has no effect either, whatever the list holds.
void FacebookCallBackListener::OnRequestMultiUser(const std::vector<std::string>&, int) {}

// A script error raised while handling this one is logged by ScriptCallback and does not return to
// the SDK.
void FacebookCallBackListener::OnError(const std::string& tag, const std::string& errorMsg) {
    ScriptCallback::Direct("FacebookController.OnError", tag, errorMsg);
}

void FacebookCallBackListener::OnDeepLinkToFacebook(const std::string& url) {
    ScriptCallback::Direct("FacebookController.OnDeepLinkCallback", url);
}

// The text is handed over as received; nothing is parsed or checked here.
void AppsFlyerConversionCallBackListener::onConversionDataSuccess(const std::string& conversionData) {
    ScriptCallback::Direct("ServerDataUtils.ConversionDataSuccess", conversionData);
}

// This path and the attribution paths below start with a lower-case "on", while the success path
// above has no such prefix; keep each spelling in step with the scripts.
void AppsFlyerConversionCallBackListener::onConversionDataFail(const std::string& error) {
    ScriptCallback::Direct("ServerDataUtils.onConversionDataFail", error);
}

void AppsFlyerConversionCallBackListener::onAppOpenAttribution(const std::string& attributionData) {
    ScriptCallback::Direct("ServerDataUtils.onAppOpenAttribution", attributionData);
}

void AppsFlyerConversionCallBackListener::onAppOpenAttributionFailure(const std::string& error) {
    ScriptCallback::Direct("ServerDataUtils.onAppOpenAttributionFailure", error);
}

// The status stays a number and the message a string, in that order; what they mean is left to the
// scripts.
void AppsFlyerDeepLinkListener::onDeepLink(int status, const std::string& message) {
    ScriptCallback::Direct("ServerDataUtils.onDeepLink", status, message);
}

void AppsFlyerUserInviteListener::onInviteLinkGenerated(const std::string& link) {
    ScriptCallback::Direct("ServerDataUtils.onInviteLinkGenerated", link);
}

void AppsFlyerUserInviteListener::onInviteLinkGeneratedFailure(const std::string& error) {
    ScriptCallback::Direct("ServerDataUtils.onInviteLinkGeneratedFailure", error);
}

void AppsFlyerUserInviteListener::onOpenStoreLinkGenerated(const std::string& link) {
    ScriptCallback::Direct("ServerDataUtils.onOpenStoreLinkGenerated", link);
}

void ZendeskCallBackListener::OnError(const std::string& errorMsg) {
    ScriptCallback::Direct("ZendeskCallbackUtil.OnError", errorMsg);
}

// With Direct, the script's pause handling has finished by the time this returns, as has the
// resume handling below. A queued call would run after the SDK had already moved on.
void ZendeskCallBackListener::PauseApplicationInternal() {
    ScriptCallback::Direct("ZendeskCallbackUtil.PauseApplicationInternal");
}

void ZendeskCallBackListener::ResumeApplicationInternal() {
    ScriptCallback::Direct("ZendeskCallbackUtil.ResumeApplicationInternal");
}

} // namespace Voru::EventSDK

namespace {
constexpr const char* kUtils = "GooglePlayGamesUtils.";
// Builds the full path: Utils("OnLoadScoresCallback") gives
// "GooglePlayGamesUtils.OnLoadScoresCallback". The waiting task takes its own copy, so this
// temporary string may end with the calling statement.
std::string Utils(const char* name) {
    return std::string(kUtils) + name;
}
} // namespace

// A result that arrives before the scripts have loaded is held by a task that checks once per
// frame. Each callback starts its own task, and since Wait belongs to the main thread, these
// handlers must be called there.
void GooglePlayGamesHandlerImp::OnAuthentication(int status) {
    ScriptCallback::Wait(Utils("OnAuthenticationCallback"), status);
}
void GooglePlayGamesHandlerImp::OnServerSideAccess(S authCode, const std::vector<std::string>& scopes) {
    ScriptCallback::Wait(Utils("OnServerSideAccessCallback"), authCode, scopes);
}
// The path repeats this method's spelling; changing it here alone would stop the call from finding
// its function.
void GooglePlayGamesHandlerImp::OnAchievemenProgress(S achievementID, bool isSuccess) {
    ScriptCallback::Wait(Utils("OnAchievemenProgressCallback"), achievementID, isSuccess);
}
void GooglePlayGamesHandlerImp::OnIncrementAchievement(S achievementID, bool isSuccess) {
    ScriptCallback::Wait(Utils("OnIncrementAchievementCallback"), achievementID, isSuccess);
}
void GooglePlayGamesHandlerImp::OnSetStepsAtLeast(S achievementID, bool isSuccess) {
    ScriptCallback::Wait(Utils("OnSetStepsAtLeastCallback"), achievementID, isSuccess);
}
// The title comes first and the status second, as in the open, save and delete results below.
void GooglePlayGamesHandlerImp::OnSavedGameSelected(S uiTitle, int status) {
    ScriptCallback::Wait(Utils("OnSavedGameSelectedCallback"), uiTitle, status);
}
void GooglePlayGamesHandlerImp::OnOpenSavedGame(S filename, int status) {
    ScriptCallback::Wait(Utils("OnOpenSavedGameCallback"), filename, status);
}
void GooglePlayGamesHandlerImp::OnSaveGame(S filename, int status) {
    ScriptCallback::Wait(Utils("OnSaveGameCallback"), filename, status);
}
// The bytes travel as a byte vector, not as text. They are copied into the task and stay in memory
// until the call is made, which matters for large saves while the scripts are loading.
void GooglePlayGamesHandlerImp::OnLoadGameData(S filename, int status, const std::vector<std::uint8_t>& data) {
    ScriptCallback::Wait(Utils("OnLoadGameDataCallback"), filename, status, data);
}
void GooglePlayGamesHandlerImp::OnDeleteGameData(S filename, int status) {
    ScriptCallback::Wait(Utils("OnDeleteGameDataCallback"), filename, status);
}
void GooglePlayGamesHandlerImp::OnReportScore(S board, bool isSuccess) {
    ScriptCallback::Wait(Utils("OnReportScoreCallback"), board, isSuccess);
}
// The whole score record is a single argument, which works because its type is one of Value's
// alternatives; another record type would have to be added there first.
void GooglePlayGamesHandlerImp::OnLoadScores(const GoogleLeaderboardScoreData& data) {
    ScriptCallback::Wait(Utils("OnLoadScoresCallback"), data);
}
// Carries the same record type as OnLoadScores but calls its own function, so the scripts can tell
// a further page from a first load.
void GooglePlayGamesHandlerImp::OnNextPage(const GoogleLeaderboardScoreData& data) {
    ScriptCallback::Wait(Utils("OnNextPageCallback"), data);
}
// Forwards the status number unchanged, without treating any value as a failure.
void GooglePlayGamesHandlerImp::OnAskForLoadFriendsResolution(int status) {
    ScriptCallback::Wait(Utils("OnAskForLoadFriendsResolutionCallback"), status);
}
void GooglePlayGamesHandlerImp::OnLoadFriends(int status) {
    ScriptCallback::Wait(Utils("OnLoadFriendsCallback"), status);
}
void GooglePlayGamesHandlerImp::OnLoadMoreFriends(int status) {
    ScriptCallback::Wait(Utils("OnLoadFriendsCallback"), status);
}
void GooglePlayGamesHandlerImp::OnShowCompareProfileWithAlternativeNameHintsUI(S mFirstFriendId, int status) {
    ScriptCallback::Wait(Utils("OnLoadFriendsCallback"), mFirstFriendId, status);
}
