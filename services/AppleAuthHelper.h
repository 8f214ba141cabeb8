#pragma once

// Sign in with Apple's static entry: Init installs the web-view bridge with the two
// addresses the scripts give and the receiver; the two operations go to the bridge.

#include <memory>
#include <string>

#include "services/IAppleAuthBridge.h"

namespace Velmo::AppleAuth {

class AppleAuthHelper {
public:
    inline static std::unique_ptr<IAppleAuthBridge> bridge;

    static void Init(const std::string& loginUrl, const std::string& callbackUrl,
                     std::shared_ptr<IAppleAuthEventHandler> handler);
    // Without a bridge: an error in the log, nothing else.
    static void SignInWithApple();
    static void GetAccountData();
};

} // namespace Velmo::AppleAuth
