#pragma once

// What a Sign in with Apple is for: a login, or the account for binding.

#include <string>

namespace Velmo::AppleAuth {

enum class AppleAuthStepType : int { Login = 1, GetAccountData = 2 };

// "Login", "GetAccountData", or the number of any other value.
inline std::string StepName(AppleAuthStepType step) {
    switch (step) {
    case AppleAuthStepType::Login:
        return "Login";
    case AppleAuthStepType::GetAccountData:
        return "GetAccountData";
    }
    return std::to_string(static_cast<int>(step));
}

} // namespace Velmo::AppleAuth
