#pragma once

// A pending result of the sign-in plug-in. WaitForResult is a per-frame task: it waits
// until the result is no longer pending, then completes the sign-in task: cancelled for
// status Canceled, faulted with the plug-in's failure carrying the status for any status
// other than Success and SuccessCached, else completed with the account.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Coroutine.h"
#include "platform/sdk/GoogleSignInSdk.h"
#include "services/GoogleSignInStatusCode.h"
#include "services/SignInTask.h"

namespace Velmo::SDK::GoogleLogin {

template <class T>
class Future {
public:
    explicit Future(std::shared_ptr<Sdk::GoogleSignInResult> native) : native_(std::move(native)) {}

    bool Pending() const { return native_ && native_->Pending(); }
    GoogleSignInStatusCode Status() const {
        return native_ ? static_cast<GoogleSignInStatusCode>(native_->Status()) : GoogleSignInStatusCode::Error;
    }
    T Result() const;

    // The task holds its own copy of the pending result.
    Engine::Routine WaitForResult(std::function<void(SignInTask)> completion) const {
        return WaitFor(*this, std::move(completion));
    }

    static std::string StatusName(GoogleSignInStatusCode status);

private:
    static Engine::Routine WaitFor(Future self, std::function<void(SignInTask)> completion) {
        co_await Engine::WaitUntil{[&self] { return !self.Pending(); }};
        SignInTask task;
        const GoogleSignInStatusCode status = self.Status();
        if (status == GoogleSignInStatusCode::Canceled) {
            task.state = SignInTask::State::Canceled;
        } else if (status != GoogleSignInStatusCode::Success && status != GoogleSignInStatusCode::SuccessCached) {
            task.state = SignInTask::State::Faulted;
            task.message = StatusName(status);
            task.innerExceptions.push_back(
                std::make_exception_ptr(Sdk::GoogleSignInFailure(static_cast<int>(status), task.message)));
        } else {
            task.result = self.Result();
        }
        if (completion)
            completion(std::move(task));
    }

    std::shared_ptr<Sdk::GoogleSignInResult> native_;
};

template <>
inline GoogleSignInUser Future<GoogleSignInUser>::Result() const {
    if (!native_)
        return {};
    const Sdk::GoogleSignInAccount a = native_->Result();
    return {a.AuthCode, a.Email, a.IdToken, a.DisplayName, a.GivenName, a.FamilyName, a.ImageUrl, a.UserId};
}

template <class T>
std::string Future<T>::StatusName(GoogleSignInStatusCode status) {
    switch (status) {
    case GoogleSignInStatusCode::SuccessCached:
        return "SuccessCached";
    case GoogleSignInStatusCode::Success:
        return "Success";
    case GoogleSignInStatusCode::ApiNotConnected:
        return "ApiNotConnected";
    case GoogleSignInStatusCode::Canceled:
        return "Canceled";
    case GoogleSignInStatusCode::Interrupted:
        return "Interrupted";
    case GoogleSignInStatusCode::InvalidAccount:
        return "InvalidAccount";
    case GoogleSignInStatusCode::Timeout:
        return "Timeout";
    case GoogleSignInStatusCode::DeveloperError:
        return "DeveloperError";
    case GoogleSignInStatusCode::InternalError:
        return "InternalError";
    case GoogleSignInStatusCode::NetworkError:
        return "NetworkError";
    case GoogleSignInStatusCode::Error:
        return "Error";
    }
    return "Error";
}

} // namespace Velmo::SDK::GoogleLogin
