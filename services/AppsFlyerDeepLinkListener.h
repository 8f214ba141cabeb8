#pragma once

// The attribution SDK's deep-link receiver that GameLauncher.InitEventSDK installs:
// "ServerDataUtils.onDeepLink"(status, text) at once.

#include <string>

namespace Voru::EventSDK {

class AppsFlyerDeepLinkListener {
public:
    virtual ~AppsFlyerDeepLinkListener() = default;
    virtual void onDeepLink(int status, const std::string& message);
};

} // namespace Voru::EventSDK
