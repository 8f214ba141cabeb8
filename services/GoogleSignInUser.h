#pragma once

// A signed-in Google account as the sign-in reports it. IdToken and AuthCode are
// secrets: they go to the receiver and the scripts only, never into a log.

#include <string>

namespace Velmo::SDK::GoogleLogin {

struct GoogleSignInUser {
    std::string AuthCode;
    std::string Email;
    std::string IdToken;
    std::string DisplayName;
    std::string GivenName;
    std::string FamilyName;
    std::string ImageUrl;
    std::string UserId;
};

} // namespace Velmo::SDK::GoogleLogin
