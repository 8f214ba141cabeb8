#pragma once

// The native flow of Sign in with Apple, on the scene object "AppleAuthApp" (created on
// first use, kept across scene loads): the platform's Apple authentication manager,
// present only where the platform has one (iOS), processes its events every frame. A
// sign-in keeps the credential's user id under "AppleUserId" and reports the identity
// token; a failure, or a credential that is no Apple ID (a stored password), reports
// (false, "").

#include <memory>

#include "platform/engine/Component.h"
#include "platform/sdk/AppleAuthManager.h"
#include "services/AppleAuthStepType.h"
#include "services/IAppleAuthEventHandler.h"

namespace Velmo::AppleAuth {

class AppleAuthApp : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "AppleAuthApp";
    static constexpr const char* AppleUserIdKey = "AppleUserId";

    // The component, created with its object when there is none.
    static AppleAuthApp& Instance();

    std::shared_ptr<IAppleAuthEventHandler> EventHandler;

    void SignInWithApple(AppleAuthStepType step);
    void AppleAuthManagerUpdate();
    // Null where the platform has no Sign in with Apple.
    Sdk::AppleAuthManager* appleAuthManager() const { return _appleAuthManager.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Report(AppleAuthStepType step, bool success, const std::string& token);
    std::unique_ptr<Sdk::AppleAuthManager> _appleAuthManager;
};

} // namespace Velmo::AppleAuth
