#pragma once

// Receiver of the Google sign-in results; the results come with the sign-in calls.

namespace Velmo::SDK::GoogleLogin::Impl {

class IGoogleLoginEvent {
public:
    virtual ~IGoogleLoginEvent() = default;
};

} // namespace Velmo::SDK::GoogleLogin::Impl
