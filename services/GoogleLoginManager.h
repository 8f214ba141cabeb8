#pragma once

// Google sign-in for the scripts. Init<T> installs the plug-in's configuration (the
// settings' client id, e-mail and ID token requested) and a T as the result receiver,
// once; without a client id it logs "[GoogleLogin] clientId is null!" and stays
// uninitialised, and every call below then does nothing. Sign-in results reach the
// receiver from the per-frame task that waits for the plug-in's answer; a failure the
// plug-in throws at call time is reported at once.

#include <memory>
#include <string>

#include "services/IGoogleLoginEvent.h"
#include "services/SignInTask.h"

namespace Velmo::SDK::GoogleLogin {

class GoogleLoginManager {
public:
    inline static bool init = false;
    inline static bool platformSupported = false;
    inline static std::shared_ptr<Impl::IGoogleLoginEvent> event;

    template <class T>
    static void Init() {
        if (init)
            return;
        platformSupported = true;
        if (!Configure())
            return;
        event = std::make_shared<T>();
        init = true;
    }

    static GoogleLoginManager& Instance();
    static bool PlatformSupported() { return platformSupported; }

    void OnSignIn();
    void OnSignInSilently();
    void OnSignOut();
    void OnDisconnect();

    void OnAuthenticationFinished(const SignInTask& task) { HandleAuthenticationResult(task, false); }
    void OnSilentAuthenticationFinished(const SignInTask& task) { HandleAuthenticationResult(task, true); }
    void HandleAuthenticationResult(const SignInTask& task, bool isSilent);

    static void Reset();

private:
    // Reads the client id and installs the configuration; false without an id.
    static bool Configure();
    static void ReportFailure(const std::string& message, GoogleSignInStatusCode status);
    void StartSignIn(bool silent);
};

} // namespace Velmo::SDK::GoogleLogin
