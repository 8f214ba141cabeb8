#pragma once

// The web-view bridge: both operations open the login page in the web-view component
// with this bridge's receiver.

#include "services/IAppleAuthBridge.h"

namespace Velmo::AppleAuth {

class AppleAuthWebviewBridge : public IAppleAuthBridge {
public:
    void SignInWithApple() override;
    void GetAppleAccountData() override;
};

} // namespace Velmo::AppleAuth
