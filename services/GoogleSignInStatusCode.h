#pragma once

// The sign-in status numbers; the scripts receive them as they are.

namespace Velmo::SDK::GoogleLogin {

enum class GoogleSignInStatusCode {
    SuccessCached = -1,
    Success = 0,
    ApiNotConnected = 1,
    Canceled = 2,
    Interrupted = 3,
    InvalidAccount = 4,
    Timeout = 5,
    DeveloperError = 6,
    InternalError = 7,
    NetworkError = 8,
    Error = 9,
};

} // namespace Velmo::SDK::GoogleLogin
