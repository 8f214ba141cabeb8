#pragma once

// The Sign in with Apple receiver GameLauncher.InitAppleAuth installs: each result goes,
// on the main thread, to "AppleAccountController.OnLoginResult", "OnAccountDataResult"
// or "OnCancelLogin". The debug line names the callback and the flag; the token is not
// written.

#include "services/IAppleAuthEventHandler.h"

class AppleCallBackListener : public Velmo::AppleAuth::IAppleAuthEventHandler {
public:
    void OnLoginResult(bool success, const std::string& data) override;
    void OnAccountDataResult(bool success, const std::string& data) override;
    void OnCancelLogin() override;
};
