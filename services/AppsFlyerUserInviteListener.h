#pragma once

// The attribution SDK's user-invite receiver that GameLauncher.InitEventSDK installs:
// each callback goes at once to its function under "ServerDataUtils".

#include <string>

namespace Voru::EventSDK {

class AppsFlyerUserInviteListener {
public:
    virtual ~AppsFlyerUserInviteListener() = default;
    virtual void onInviteLinkGenerated(const std::string& link);
    virtual void onInviteLinkGeneratedFailure(const std::string& error);
    virtual void onOpenStoreLinkGenerated(const std::string& link);
};

} // namespace Voru::EventSDK
