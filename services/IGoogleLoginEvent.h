#pragma once

// Receiver of the Google sign-in results. Results may come from any thread.

#include <string>

#include "services/GoogleSignInStatusCode.h"
#include "services/GoogleSignInUser.h"

namespace Velmo::SDK::GoogleLogin::Impl {

class IGoogleLoginEvent {
public:
    virtual ~IGoogleLoginEvent() = default;
    virtual void OnSignInSuccess(const GoogleSignInUser& userInfo) = 0;
    virtual void OnSignInSilentSuccess(const GoogleSignInUser& userInfo) = 0;
    virtual void OnSignInFailed(const std::string& message, GoogleSignInStatusCode status) = 0;
};

} // namespace Velmo::SDK::GoogleLogin::Impl
