#pragma once

// The web-view bridge of Sign in with Apple: the game's login page, the callback
// address whose navigation carries the result, and the result receiver.

#include <memory>
#include <string>

#include "services/IAppleAuthEventHandler.h"

namespace Velmo::AppleAuth {

struct AppleAuthWebBridge {
    std::string LoginUrl;
    std::string CallbackUrl;
    std::shared_ptr<IAppleAuthEventHandler> EventHandler;
};

} // namespace Velmo::AppleAuth
