#pragma once

// The Google sign-in receiver start-up installs: each result goes, on the main thread,
// to "GoogleSignInManager.OnSignInSuccess" / "OnSilentSignInSuccess" (ID token, user
// id, e-mail) or "GoogleSignInManager.OnSignInFailed" (status, message). A script
// error of these calls is not caught here.

#include "services/IGoogleLoginEvent.h"

namespace Voru::EventSDK {

class GoogleLoginCallbackListener : public Velmo::SDK::GoogleLogin::Impl::IGoogleLoginEvent {
public:
    void OnSignInSuccess(const Velmo::SDK::GoogleLogin::GoogleSignInUser& userInfo) override;
    void OnSignInSilentSuccess(const Velmo::SDK::GoogleLogin::GoogleSignInUser& userInfo) override;
    void OnSignInFailed(const std::string& message, Velmo::SDK::GoogleLogin::GoogleSignInStatusCode status) override;
};

} // namespace Voru::EventSDK
