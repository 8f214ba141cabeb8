#pragma once

// The Facebook SDK for the scripts: start-up with app links, login and re-login, the
// player's name, id, e-mail and avatar, the friend list page by page, app requests and
// invites, link sharing and the advertiser-tracking switch. Results go to `event`
// (IFacebookEvent); the state fields are read by the scripts. Main thread.
// The access token is a secret: it is kept in the credential store under "FB_TOKEN",
// never in the preference file or a log.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/FBFriendInfo.h"
#include "services/FBUserInfo.h"
#include "services/IFacebookEvent.h"

namespace Velmo::FBSdk {

class FacebookManager {
public:
    static constexpr const char* FB_TOKEN = "FB_TOKEN";
    static constexpr const char* FRIENDS_QUERY = "/me/friends?fields=id,name,picture.width(128).height(128)&limit=100";

    inline static const std::vector<std::string> permissionsWithFriends{"public_profile", "email", "user_friends"};
    inline static const std::vector<std::string> permissionsWithoutFriends{"public_profile", "email"};

    inline static bool needFriend = true;
    inline static bool HasGotUserInfo = false;
    inline static bool HasGotFriendsInfo = false;
    inline static std::string MyFBID, MyEmail, MyName, MyAvatarUrl, MyDeepLinkId, FacebookToken;
    inline static std::vector<std::string> FriendsIDList;
    inline static std::vector<FBUserInfo> FriendInfoList;
    inline static std::shared_ptr<IFacebookEvent> event;
    // Ready steps run since start-up.
    inline static int readyCount = 0;

    template <class T>
    static void Init(bool friends) {
        needFriend = friends;
        RefreshAttLimited();
        event = std::make_shared<T>();
        Start();
    }

    static bool GetIsAttLimited() { return false; }
    // The limited-login mode is never entered: whatever is given, it stays off.
    static void SetIsAttLimited(bool) {}

    static bool GetFBConnected();
    static void ResetFetchState();
    static void Login();
    static void Logout();
    static void ReLogin();
    static void ReLoginForSwitchAccount();
    static void RefreshAttLimited();
    static void GetFacebookDisplayName();
    static void SaveFBToken();
    static void GetFaceBookInfo();
    static void GetPlayerInfo();
    static void GetFacebookFriends(const std::string& next);
    static void InviteNonUsers(const std::string& message);
    static void InviteLink(const std::string& url, const std::string& message);
    static void RequestAppUsers(const std::string& message);
    static int SendSingleRequest(const std::string& fibd, const std::string& message);
    static int SendMultiRequest(const std::vector<std::string>& fibds, const std::string& message);
    static void SetAdTrackingEnabled(bool enable);
    static std::map<std::string, std::string> GetQueryStringToUrl(const std::string& url);

    // The deep-link handler of the app-link answers.
    static void OnDeepLink(const std::string& url);
    // Reads a "/me" reply; false (and user untouched) when it is no such object.
    static bool ReadUserInfo(const std::string& json, FBUserInfo& user);
    // Reads a friend-list page and its "paging.next" link; false when it is no such page.
    static bool ReadFriendPage(const std::string& json, FBFriendInfo& page, std::string& next);

    static void Reset();

private:
    static void Start();
    static void OnReady();
    static bool Ready();
    static void TakeToken();

    inline static bool isGetFacebookNameMode = false;
    inline static bool hasGotAllFriendsInfo = false;
    inline static int s_RequestID = 0;
    inline static int singleRequestID = 0;
    inline static int multiRequestID = 0;
};

} // namespace Velmo::FBSdk
