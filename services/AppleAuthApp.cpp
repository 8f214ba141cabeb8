/*
 * Runs the native sign-in from one kept component and turns its outcome into a call on
 * EventHandler. Instance finds or creates the component, Awake creates the manager where the
 * platform supports it, and Update passes each frame on to it. SignInWithApple starts a request
 * whose callbacks end in Report, which picks the receiver's method by step. Without a manager a
 * request is only logged and the receiver hears nothing.
 */
#include "services/AppleAuthApp.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"

namespace Velmo::AppleAuth {

namespace {
Engine::Ref<AppleAuthApp> gInstance;
}

AppleAuthApp& AppleAuthApp::Instance() {
    if (AppleAuthApp* existing = gInstance.Get())
        return *existing;
    Engine::GameObject* go = Engine::GameObject::Create(OBJECT_NAME);
    Engine::SceneManager::DontDestroyOnLoad(go);
    auto* app = go->AddComponent<AppleAuthApp>();
    gInstance = app;
    return *app;
}

void AppleAuthApp::Awake() {
    if (Sdk::AppleAuthManager::IsCurrentPlatformSupported())
        _appleAuthManager = std::make_unique<Sdk::AppleAuthManager>();
    else
        Engine::Debug::Log("AppleAuthHelper 不支持的平台");
}

void AppleAuthApp::Update() {
    AppleAuthManagerUpdate();
}

void AppleAuthApp::AppleAuthManagerUpdate() {
    if (_appleAuthManager)
        _appleAuthManager->Update();
}

void AppleAuthApp::SignInWithApple(AppleAuthStepType step) {
    if (!_appleAuthManager) {
        Engine::Debug::Log("AppleAuthHelper _appleAuthManager == null");
        return;
    }
    Sdk::AppleLoginArgs args;
    args.requestEmail = true;
    args.requestFullName = true;
    // The callbacks hold a Ref, not a bare this, and ask it again when the answer comes, as the
    // component may be gone by then. The step is captured by value, so each answer is reported for
    // the request that started it.
    const Engine::Ref<AppleAuthApp> self = this;
    _appleAuthManager->LoginWithAppleId(
        args,
        [self, step](const Sdk::AppleCredential& credential) {
            AppleAuthApp* app = self.Get();
            if (!app)
                return;
            if (!credential.isAppleId) {
                Engine::Debug::Log("AppleAuthHelper LoginFail: " + StepName(step));
                app->Report(step, false, "");
                return;
            }
            // Stored before Report, so a receiver that reads the key while handling success finds
            // this user's id.
            Engine::PlayerPrefs::SetString(AppleUserIdKey, credential.user);
            Engine::Debug::Log("AppleAuthHelper LoginSuccess: " + StepName(step));
            app->Report(step, true, credential.identityToken);
        },
        [self, step](const std::string&) {
            Engine::Debug::Log("AppleAuthHelper LoginFail: " + StepName(step));
            if (AppleAuthApp* app = self.Get())
                app->Report(step, false, "");
        });
}

void AppleAuthApp::Report(AppleAuthStepType step, bool success, const std::string& token) {
    if (!EventHandler)
        return;
    if (step == AppleAuthStepType::Login)
        EventHandler->OnLoginResult(success, token);
    else if (step == AppleAuthStepType::GetAccountData)
        EventHandler->OnAccountDataResult(success, token);
}

} // namespace Velmo::AppleAuth
