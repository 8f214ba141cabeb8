#pragma once

// Receiver of the Sign in with Apple results. The data of a success is the identity
// token: a secret, never logged.

#include <string>

namespace Velmo::AppleAuth {

class IAppleAuthEventHandler {
public:
    virtual ~IAppleAuthEventHandler() = default;
    virtual void OnLoginResult(bool success, const std::string& data) = 0;
    virtual void OnAccountDataResult(bool success, const std::string& data) = 0;
    virtual void OnCancelLogin() = 0;
};

} // namespace Velmo::AppleAuth
