#pragma once

// Sign in with Apple, the start-up part: Init installs the web-view bridge with the
// two addresses the scripts give and the receiver.

#include <memory>
#include <string>

#include "services/AppleAuthWebBridge.h"

namespace Velmo::AppleAuth {

class AppleAuthHelper {
public:
    inline static std::unique_ptr<AppleAuthWebBridge> bridge;

    static void Init(const std::string& loginUrl, const std::string& callbackUrl,
                     std::shared_ptr<IAppleAuthEventHandler> handler) {
        bridge = std::make_unique<AppleAuthWebBridge>(AppleAuthWebBridge{loginUrl, callbackUrl, std::move(handler)});
    }
};

} // namespace Velmo::AppleAuth
