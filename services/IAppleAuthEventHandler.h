#pragma once

// Receiver of the Sign in with Apple results; the results come with the sign-in calls.

namespace Velmo::AppleAuth {

class IAppleAuthEventHandler {
public:
    virtual ~IAppleAuthEventHandler() = default;
};

} // namespace Velmo::AppleAuth
