#pragma once

// The Facebook receiver start-up installs: every result goes to its script function
// under "FacebookController" ("LFriendManager.postFriendInfo" for the friends,
// "ServerDataManager.UpdateAvatarUrl" for the player), on the main thread or at once.
// Single and multi requests call nothing.

#include "services/IFacebookEvent.h"

namespace Voru::EventSDK {

class FacebookCallBackListener : public Velmo::FBSdk::IFacebookEvent {
public:
    void OnGetUserName(const std::string& fbName, const std::string& fbToken) override;
    void OnBindFacebook(const std::string& fbToken) override;
    void OnBindFacebookFailed(const std::string& error) override;
    void OnGetPlayerInfo() override;
    void OnGetFriendInfo() override;
    void OnSendInviteFriend(const std::vector<std::string>& friendList, const std::string& inviteId) override;
    void OnRequestAppUsers(const std::string& userId) override;
    void OnRequestSingleUser(const std::string& userId, int requestID) override;
    void OnRequestMultiUser(const std::vector<std::string>& userIds, int requestID) override;
    void OnError(const std::string& tag, const std::string& errorMsg) override;
    void OnDeepLinkToFacebook(const std::string& url) override;
};

} // namespace Voru::EventSDK
