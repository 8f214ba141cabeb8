/*
 * Drives the Facebook login, the Graph API reads and the app requests, and reports results to the
 * one receiver in event. Start leads to OnReady, directly or once the SDK has initialised; Login
 * then fetches the token, and GetFaceBookInfo reads the player and after that the friend pages.
 * The state is static, so answers that arrive later write to the same fields the getters use. Most
 * operations return quietly when the SDK is not initialised or nobody is logged in.
 */
#include "services/FacebookManager.h"

#include <exception>

#include "core/native/NativeUtils.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonMembers.h"
#include "platform/engine/Time.h"
#include "platform/engine/Workers.h"
#include "platform/native/CredentialStore.h"
#include "platform/sdk/FacebookSdk.h"
#include "platform/sdk/SignInSdk.h"

namespace Velmo::FBSdk {

namespace {

constexpr const char* kNameQuery = "/me?fields=id,name,picture.width(120).height(120)";
// The same as the name query plus the email, which GetPlayerInfo stores in MyEmail.
constexpr const char* kPlayerQuery = "/me?fields=id,name,email,picture.width(120).height(120)";

using Sdk::FacebookSdk;

bool LoggedIn() {
    return FacebookSdk::IsLoggedIn();
}

template <class F>
void Report(F f) {
    // Works on its own copy of the handle, so a callback that replaces or resets event does not
    // drop the receiver during the call. With no receiver installed the result is discarded.
    if (auto e = FacebookManager::event)
        f(*e);
}

// Callers give either recipients or filters and leave the other list empty: a filter lets the
// player pick people in the dialog, while a recipient list fixes them.
Sdk::FacebookAppRequest Request(const std::string& message, std::vector<std::string> to,
                                std::vector<std::string> filters) {
    Sdk::FacebookAppRequest r;
    r.message = message;
    r.to = std::move(to);
    r.filters = std::move(filters);
    return r;
}

// Errors and cancellations of a request answer are logged and end it.
bool Failed(const char* what, const Sdk::FacebookAppRequestResult& r) {
    // True tells the caller to stop. The error is tested first, so an answer that is both failed
    // and cancelled is logged as an error.
    if (!r.error.empty()) {
        Engine::Debug::LogWarning(std::string("[Facebook] ") + what + " error: " + r.error);
        return true;
    }
    if (r.cancelled) {
        Engine::Debug::Log(std::string("[Facebook] ") + what + " cancelled");
        return true;
    }
    return false;
}

} // namespace

void FacebookManager::Start() {
    // An SDK that is already initialised sends no further init callback, so OnReady is called
    // directly.
    if (Sdk::SignInSdk::FacebookIsInitialized()) {
        OnReady();
        return;
    }
    // Both callbacks are moved to the main thread. The second one stops game time (scale 0) while
    // the SDK's dialog hides the game and sets it to 1 when the game is shown again.
    Sdk::SignInSdk::FacebookInit(
        [] { Engine::Workers::HandBack(&FacebookManager::OnReady); },
        [](bool shown) { Engine::Workers::HandBack([shown] { Engine::Time::SetTimeScale(shown ? 1.0f : 0.0f); }); });
}

void FacebookManager::OnReady() {
    ++readyCount;
    Sdk::SignInSdk::FacebookActivateApp();
    // The url is copied into the queued action because the reference ends with the callback.
    Sdk::SignInSdk::FacebookFetchAppLink(
        [](const std::string& url) { Engine::Workers::HandBack([url] { OnDeepLink(url); }); });
}

bool FacebookManager::Ready() {
    return Sdk::SignInSdk::FacebookIsInitialized();
}

void FacebookManager::OnDeepLink(const std::string& url) {
    if (url.empty())
        return;
    // A url that ends in "?request_ids=12&ref=a" sets MyDeepLinkId to "12". If the words occur
    // outside a query key the id becomes empty, as it does for a url without them. The receiver
    // gets the url in either case, after the id is set.
    if (url.find("request_ids") != std::string::npos) {
        const auto query = GetQueryStringToUrl(url);
        auto it = query.find("request_ids");
        MyDeepLinkId = it != query.end() ? it->second : std::string();
    } else {
        MyDeepLinkId.clear();
    }
    Report([&](IFacebookEvent& e) { e.OnDeepLinkToFacebook(url); });
}

std::map<std::string, std::string> FacebookManager::GetQueryStringToUrl(const std::string& url) {
    std::map<std::string, std::string> out;
    const auto q = url.find('?');
    if (q == std::string::npos)
        return out;
    std::string query = url.substr(q + 1);
    // The fragment is cut off first, or it would become part of the last value: "a=1&b=2#top" is
    // read as "a=1&b=2".
    if (auto hash = query.find('#'); hash != std::string::npos)
        query.resize(hash);
    std::size_t start = 0;
    // For "a=1" the piece ends at 3 and start becomes 4, past the size, which ends the loop. A
    // start equal to the size is still valid for substr and gives an empty piece, as after a
    // trailing "&".
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string piece = query.substr(start, end - start);
        // Split at the first "=", so "a=b=c" gives a the value "b=c". A piece without "=" is
        // skipped, and a repeated key keeps its last value. Percent escapes are left as they are.
        if (auto eq = piece.find('='); eq != std::string::npos)
            out[piece.substr(0, eq)] = piece.substr(eq + 1);
        start = end + 1;
    }
    return out;
}

void FacebookManager::RefreshAttLimited() {
    // The tracking status is read for the limited-login mode, which stays off.
    (void)Core::NativeUtils::NativeUtils::GetAppTrackingAuthorizationStatus();
}

bool FacebookManager::GetFBConnected() {
    return LoggedIn();
}

// Lowers the two flags and leaves the names and lists in place; GetPlayerInfo and
// GetFacebookFriends replace those when new replies arrive.
void FacebookManager::ResetFetchState() {
    HasGotUserInfo = false;
    HasGotFriendsInfo = false;
}

// Must run before SaveFBToken and before the reports that pass FacebookToken on, since they read
// this field and not the SDK.
void FacebookManager::TakeToken() {
    FacebookToken = FacebookSdk::AccessToken();
}

void FacebookManager::Login() {
    if (!Ready())
        return;
    RefreshAttLimited();
    // needFriend picks the permission set at the time of the call. The answer is judged by
    // LoggedIn() rather than by the result, which may be null.
    FacebookSdk::LogInWithReadPermissions(needFriend ? permissionsWithFriends : permissionsWithoutFriends,
                                          [](const Sdk::FacebookLoginResult* result) {
                                              if (isGetFacebookNameMode) {
                                                  // Lowered before anything else, so the mode covers a
                                                  // single login and the next one reports a binding
                                                  // again. In this mode the receiver hears of the
                                                  // name, not of OnBindFacebook.
                                                  isGetFacebookNameMode = false;
                                                  if (LoggedIn()) {
                                                      TakeToken();
                                                      SaveFBToken();
                                                      GetFacebookDisplayName();
                                                  }
                                                  return;
                                              }
                                              if (LoggedIn()) {
                                                  TakeToken();
                                                  if (FacebookToken.empty())
                                                      Engine::Debug::LogWarning("FacebookToken is null");
                                                  SaveFBToken();
                                                  Report([](IFacebookEvent& e) { e.OnBindFacebook(FacebookToken); });
                                              } else if (result) {
                                                  // Copied out of the result, which is read just after
                                                  // the null test above.
                                                  const std::string error = result->error;
                                                  Report([&](IFacebookEvent& e) { e.OnBindFacebookFailed(error); });
                                              }
                                          });
}

void FacebookManager::Logout() {
    // Done even when nobody is logged in, so a later fetch starts from lowered flags.
    ResetFetchState();
    if (LoggedIn())
        FacebookSdk::LogOut();
}

void FacebookManager::ReLogin() {
    Logout();
    Login();
}

void FacebookManager::ReLoginForSwitchAccount() {
    // Has to be set before ReLogin, because the login callback reads it to choose between fetching
    // the name and reporting a binding.
    isGetFacebookNameMode = true;
    ReLogin();
}

void FacebookManager::SaveFBToken() {
    // The token is captured by value: FacebookToken may have changed by the time the main thread
    // writes it to the store.
    Engine::Workers::HandBack([token = FacebookToken] { Native::CredentialStore::Set(FB_TOKEN, token); });
}

bool FacebookManager::ReadUserInfo(const std::string& json, FBUserInfo& user) {
    try {
        const Engine::Json j = Engine::JsonUtil::Parse(json, "Graph reply");
        if (!j.is_object())
            return false;
        // Filled in a local and moved out at the end, so user keeps its old content if parsing or
        // filling throws. A reply that is no JSON object gives false as well.
        FBUserInfo read;
        Engine::JsonMembers::Fill(read, j, "user");
        user = std::move(read);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool FacebookManager::ReadFriendPage(const std::string& json, FBFriendInfo& page, std::string& next) {
    try {
        const Engine::Json j = Engine::JsonUtil::Parse(json, "Graph reply");
        if (!j.is_object())
            return false;
        FBFriendInfo read;
        Engine::JsonMembers::Fill(read, j, "friends");
        // Stays empty when "paging" or its "next" is missing or has another type, which the caller
        // takes as the last page. Both outputs are written together after the reading has
        // succeeded.
        std::string link;
        if (auto paging = j.find("paging"); paging != j.end() && paging->is_object())
            if (auto n = paging->find("next"); n != paging->end() && n->is_string())
                link = n->get<std::string>();
        page = std::move(read);
        next = std::move(link);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void FacebookManager::GetFacebookDisplayName() {
    // The catch below handles a request that throws when it is made; an error inside the reply is
    // handled in the callback. Each reaches OnError, under a different tag.
    try {
        FacebookSdk::API(kNameQuery, [](const Sdk::FacebookGraphResult& r) {
            if (!r.error.empty()) {
                Report([&](IFacebookEvent& e) { e.OnError("FacebookNameCallback", r.error); });
                return;
            }
            FBUserInfo user;
            if (!ReadUserInfo(r.rawResult, user)) {
                Report([](IFacebookEvent& e) { e.OnError("FacebookNameCallback", "unreadable reply"); });
                return;
            }
            // Passes on the token that the login callback stored before it asked for the name.
            Report([&](IFacebookEvent& e) { e.OnGetUserName(user.name, FacebookToken); });
        });
    } catch (const std::exception& ex) {
        Report([&](IFacebookEvent& e) { e.OnError("GetFacebookDisplayName", ex.what()); });
    }
}

void FacebookManager::GetFaceBookInfo() {
    // The flags are lowered before the login test, so without a login they read false and no
    // request goes out.
    ResetFetchState();
    if (LoggedIn())
        GetPlayerInfo();
}

void FacebookManager::GetPlayerInfo() {
    try {
        FacebookSdk::API(kPlayerQuery, [](const Sdk::FacebookGraphResult& r) {
            FBUserInfo user;
            // A failed or unreadable reply leaves the stored player data untouched and the flag
            // down.
            if (!r.error.empty() || !ReadUserInfo(r.rawResult, user))
                return;
            HasGotUserInfo = true;
            MyName = user.name;
            MyFBID = user.id;
            MyEmail = user.email;
            MyAvatarUrl = user.picture.data.url;
            // The friend pages append to this list, so it has to be emptied before the first one
            // is requested; otherwise a second fetch would hold the friends twice.
            FriendInfoList.clear();
            hasGotAllFriendsInfo = false;
            // An empty argument asks for the first page. The friends are reported separately
            // through OnGetFriendInfo, so a receiver of OnGetPlayerInfo should look at
            // HasGotFriendsInfo before it uses the list.
            GetFacebookFriends("");
            Report([](IFacebookEvent& e) { e.OnGetPlayerInfo(); });
        });
    } catch (const std::exception& ex) {
        Report([&](IFacebookEvent& e) { e.OnError("GetPlayerInfo", ex.what()); });
    }
}

void FacebookManager::GetFacebookFriends(const std::string& next) {
    if (!Ready() || !LoggedIn())
        return;
    try {
        FacebookSdk::API(next.empty() ? std::string(FRIENDS_QUERY) : next, [](const Sdk::FacebookGraphResult& r) {
            // An error on one page ends the chain: the pages read so far stay in FriendInfoList,
            // but the flags are not raised and nothing is reported.
            if (!r.error.empty()) {
                Engine::Debug::LogWarning("FriendInfoCallback  Error Response " + r.error);
                return;
            }
            FBFriendInfo page;
            std::string nextLink;
            if (!ReadFriendPage(r.rawResult, page, nextLink)) {
                Engine::Debug::LogWarning("FriendInfoCallback  Error Response unreadable reply");
                return;
            }
            for (auto& f : page.data)
                FriendInfoList.push_back(std::move(f));
            if (!nextLink.empty()) {
                // Asks for the next page from inside the callback, one at a time, which keeps the
                // order. Pages of 25 and 10 friends give 35 entries and a single report.
                GetFacebookFriends(nextLink);
                return;
            }
            // Rebuilt from the full list, so that FriendsIDList and FriendInfoList have matching
            // positions.
            FriendsIDList.clear();
            for (const auto& f : FriendInfoList)
                FriendsIDList.push_back(f.id);
            hasGotAllFriendsInfo = true;
            HasGotFriendsInfo = true;
            Report([](IFacebookEvent& e) { e.OnGetFriendInfo(); });
        });
    } catch (const std::exception& ex) {
        Report([&](IFacebookEvent& e) { e.OnError("GetFacebookFriends", ex.what()); });
    }
}

void FacebookManager::InviteNonUsers(const std::string& message) {
    if (!Ready() || !LoggedIn())
        return;
    try {
        FacebookSdk::AppRequest(Request(message, {}, {"app_non_users"}), [](const Sdk::FacebookAppRequestResult* r) {
            // The SDK may answer with a null result, so that test comes before Failed reads it.
            if (!r || Failed("InviteNonUsers", *r))
                return;
            // Reported just when the answer has content and names at least one recipient.
            if (!r->rawResult.empty() && !r->to.empty())
                Report([&](IFacebookEvent& e) { e.OnSendInviteFriend(r->to, r->requestId); });
        });
    } catch (const std::exception& ex) {
        Report([&](IFacebookEvent& e) { e.OnError("InviteNonUsers", ex.what()); });
    }
}

void FacebookManager::RequestAppUsers(const std::string& message) {
    if (!Ready() || !LoggedIn())
        return;
    try {
        FacebookSdk::AppRequest(Request(message, {}, {"app_users"}), [](const Sdk::FacebookAppRequestResult* r) {
            if (!r || Failed("RequestAppUsers", *r))
                return;
            // One report for each recipient: three chosen friends give three OnRequestAppUsers
            // calls.
            for (const auto& id : r->to)
                Report([&](IFacebookEvent& e) { e.OnRequestAppUsers(id); });
        });
    } catch (const std::exception& ex) {
        Report([&](IFacebookEvent& e) { e.OnError("InviteNonUsers", ex.what()); });
    }
}

int FacebookManager::SendSingleRequest(const std::string& fibd, const std::string& message) {
    // -1 means that no request was made; real numbers start at 0. The same value comes back when
    // the SDK call throws.
    if (!Ready() || !LoggedIn())
        return -1;
    try {
        FacebookSdk::AppRequest(Request(message, {fibd}, {}), [](const Sdk::FacebookAppRequestResult* r) {
            if (!r || Failed("SendSingleRequest", *r))
                return;
            for (const auto& id : r->to)
                Report([&](IFacebookEvent& e) { e.OnRequestSingleUser(id, singleRequestID); });
        });
    } catch (const std::exception& ex) {
        Report([&](IFacebookEvent& e) { e.OnError("InviteNonUsers", ex.what()); });
        return -1;
    }
    // Takes the counter's old value and then raises it. Single and multi requests share the
    // counter: after Reset a single request returns 0 and a multi request after it returns 1. A
    // call that throws uses up no number.
    singleRequestID = s_RequestID++;
    return singleRequestID;
}

int FacebookManager::SendMultiRequest(const std::vector<std::string>& fibds, const std::string& message) {
    if (!Ready() || !LoggedIn())
        return -1;
    try {
        FacebookSdk::AppRequest(Request(message, fibds, {}), [](const Sdk::FacebookAppRequestResult* r) {
            if (!r || Failed("SendMultiRequest", *r))
                return;
            // Unlike the single request, this makes one report with the whole recipient list.
            Report([&](IFacebookEvent& e) { e.OnRequestMultiUser(r->to, multiRequestID); });
        });
    } catch (const std::exception& ex) {
        Report([&](IFacebookEvent& e) { e.OnError("InviteNonUsers", ex.what()); });
        return -1;
    }
    multiRequestID = s_RequestID++;
    return multiRequestID;
}

void FacebookManager::InviteLink(const std::string& url, const std::string& message) {
    if (LoggedIn())
        FacebookSdk::ShareLink(url, message, "");
}

void FacebookManager::SetAdTrackingEnabled(bool enable) {
    // Before initialisation the call has no effect and the value is not remembered.
    if (Ready())
        FacebookSdk::SetAdvertiserTrackingEnabled(enable);
}

// Puts the static state back to its starting values without logging out of the SDK.
void FacebookManager::Reset() {
    needFriend = true;
    HasGotUserInfo = HasGotFriendsInfo = false;
    MyFBID.clear();
    MyEmail.clear();
    MyName.clear();
    MyAvatarUrl.clear();
    MyDeepLinkId.clear();
    FacebookToken.clear();
    FriendsIDList.clear();
    FriendInfoList.clear();
    // From here on Report finds no receiver, so a late answer is not passed on until a new one is
    // installed.
    event.reset();
    readyCount = 0;
    isGetFacebookNameMode = false;
    hasGotAllFriendsInfo = false;
    // Numbering starts at 0 again, so a number from before the reset can come up a second time.
    s_RequestID = singleRequestID = multiRequestID = 0;
}

} // namespace Velmo::FBSdk
