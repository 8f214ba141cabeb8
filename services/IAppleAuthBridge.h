#pragma once

// A way to Sign in with Apple: the game's login page in a web view, or the platform's
// own sign-in. Both hold the login page, the callback address and the receiver.

#include <memory>
#include <string>

#include "services/IAppleAuthEventHandler.h"

namespace Velmo::AppleAuth {

class IAppleAuthBridge {
public:
    virtual ~IAppleAuthBridge() = default;

    std::string LoginUrl;
    std::string CallbackUrl;
    std::shared_ptr<IAppleAuthEventHandler> EventHandler;

    virtual void SignInWithApple() = 0;
    virtual void GetAppleAccountData() = 0;
};

} // namespace Velmo::AppleAuth
