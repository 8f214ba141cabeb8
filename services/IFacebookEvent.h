#pragma once

// Receiver of the Facebook results. Tokens passed here are secrets: never logged.

#include <string>
#include <vector>

namespace Velmo::FBSdk {

class IFacebookEvent {
public:
    virtual ~IFacebookEvent() = default;
    virtual void OnGetUserName(const std::string& fbName, const std::string& fbToken) = 0;
    virtual void OnBindFacebook(const std::string& fbToken) = 0;
    virtual void OnBindFacebookFailed(const std::string& error) = 0;
    virtual void OnGetPlayerInfo() = 0;
    virtual void OnGetFriendInfo() = 0;
    virtual void OnSendInviteFriend(const std::vector<std::string>& friendList, const std::string& inviteId) = 0;
    virtual void OnRequestAppUsers(const std::string& userId) = 0;
    virtual void OnRequestSingleUser(const std::string& userId, int requestID) = 0;
    virtual void OnRequestMultiUser(const std::vector<std::string>& userIds, int requestID) = 0;
    virtual void OnError(const std::string& tag, const std::string& errorMsg) = 0;
    virtual void OnDeepLinkToFacebook(const std::string& url) = 0;
};

} // namespace Velmo::FBSdk
