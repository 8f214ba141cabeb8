#pragma once

// The outcome of one sign-in call, as its continuation sees it: faulted (with the
// failures that caused it, the first one the cause), cancelled, or completed with the
// account.

#include <exception>
#include <string>
#include <vector>

#include "services/GoogleSignInUser.h"

namespace Velmo::SDK::GoogleLogin {

struct SignInTask {
    enum class State { Completed, Canceled, Faulted };
    State state = State::Completed;
    std::vector<std::exception_ptr> innerExceptions;
    std::string message;
    GoogleSignInUser result;
};

} // namespace Velmo::SDK::GoogleLogin
