#pragma once

// The native bridge: both operations go to the platform's own Sign in with Apple
// (AppleAuthApp) with this bridge's receiver.

#include "services/IAppleAuthBridge.h"

namespace Velmo::AppleAuth {

class AppleAuthAppBridge : public IAppleAuthBridge {
public:
    void SignInWithApple() override;
    void GetAppleAccountData() override;
};

} // namespace Velmo::AppleAuth
