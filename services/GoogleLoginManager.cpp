#include "services/GoogleLoginManager.h"

#include "core/CoroutineManager.h"
#include "core/Setting/VelmoSetting.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/GoogleSignInSdk.h"
#include "platform/sdk/SignInSdk.h"
#include "services/Future.h"
#include "services/GoogleLoginSetting.h"

namespace Velmo::SDK::GoogleLogin {

GoogleLoginManager& GoogleLoginManager::Instance() {
    static GoogleLoginManager instance;
    return instance;
}

bool GoogleLoginManager::Configure() {
    auto* settings = Setting::VelmoSetting::Instance();
    auto section = settings ? settings->GetObjectSettingWithDefaultName<GoogleLoginSetting>() : nullptr;
    const std::string clientId = section ? section->clientId : std::string();
    if (clientId.empty()) {
        Engine::Debug::LogError("[GoogleLogin] clientId is null!");
        return false;
    }
    Sdk::GoogleSignInConfiguration configuration;
    configuration.UseGameSignIn = false;
    configuration.WebClientId = clientId;
    configuration.RequestEmail = true;
    configuration.RequestIdToken = true;
    Sdk::SignInSdk::GoogleConfigure(configuration);
    return true;
}

void GoogleLoginManager::ReportFailure(const std::string& message, GoogleSignInStatusCode status) {
    if (event)
        event->OnSignInFailed(message, status);
}

void GoogleLoginManager::StartSignIn(bool silent) {
    std::shared_ptr<Sdk::GoogleSignInResult> native;
    try {
        native = silent ? Sdk::GoogleSignInSdk::SignInSilently() : Sdk::GoogleSignInSdk::SignIn();
    } catch (const Sdk::GoogleSignInFailure& failure) {
        ReportFailure(failure.what(), static_cast<GoogleSignInStatusCode>(failure.Status()));
        return;
    }
    Future<GoogleSignInUser> future(std::move(native));
    Core::CoroutineManager::Instance()->StartCoroutine(nullptr, future.WaitForResult([this, silent](SignInTask task) {
        if (silent)
            OnSilentAuthenticationFinished(task);
        else
            OnAuthenticationFinished(task);
    }));
}

void GoogleLoginManager::OnSignIn() {
    if (init)
        StartSignIn(false);
}

void GoogleLoginManager::OnSignInSilently() {
    if (init)
        StartSignIn(true);
}

void GoogleLoginManager::OnSignOut() {
    if (!init)
        return;
    try {
        Sdk::GoogleSignInSdk::SignOut();
    } catch (const Sdk::GoogleSignInFailure& failure) {
        ReportFailure(failure.what(), static_cast<GoogleSignInStatusCode>(failure.Status()));
    }
}

void GoogleLoginManager::OnDisconnect() {
    if (!init)
        return;
    try {
        Sdk::GoogleSignInSdk::Disconnect();
    } catch (const Sdk::GoogleSignInFailure& failure) {
        ReportFailure(failure.what(), static_cast<GoogleSignInStatusCode>(failure.Status()));
    }
}

void GoogleLoginManager::HandleAuthenticationResult(const SignInTask& task, bool isSilent) {
    if (!event)
        return;
    switch (task.state) {
    case SignInTask::State::Faulted:
        if (task.innerExceptions.empty()) {
            event->OnSignInFailed(task.message, GoogleSignInStatusCode::Error);
            return;
        }
        try {
            std::rethrow_exception(task.innerExceptions.front());
        } catch (const Sdk::GoogleSignInFailure& failure) {
            event->OnSignInFailed(failure.what(), static_cast<GoogleSignInStatusCode>(failure.Status()));
        } catch (...) {
            // Another kind of first failure reports nothing.
        }
        return;
    case SignInTask::State::Canceled:
        event->OnSignInFailed("Sign-in Cancel", GoogleSignInStatusCode::Canceled);
        return;
    case SignInTask::State::Completed:
        if (isSilent)
            event->OnSignInSilentSuccess(task.result);
        else
            event->OnSignInSuccess(task.result);
        return;
    }
}

void GoogleLoginManager::Reset() {
    init = false;
    platformSupported = false;
    event.reset();
}

} // namespace Velmo::SDK::GoogleLogin
