#pragma once

// Receiver of the Facebook results; the results come with the login and friend calls.

namespace Velmo::FBSdk {

class IFacebookEvent {
public:
    virtual ~IFacebookEvent() = default;
};

} // namespace Velmo::FBSdk
