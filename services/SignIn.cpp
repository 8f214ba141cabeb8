#include <string>

#include "core/CoroutineManager.h"
#include "core/Lua/LuaStateManager.h"
#include "core/Setting/VelmoSetting.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Workers.h"
#include "platform/sdk/SignInSdk.h"
#include "services/EventSDK.h"
#include "services/FacebookManager.h"
#include "services/GoogleLoginManager.h"
#include "services/GoogleLoginSetting.h"
#include "services/GooglePlayGamesHandlerImp.h"
#include "services/GooglePlayGamesManager.h"

namespace {

// The SDKs answer on their own threads; the wrappers hand on to the main thread (the
// engine's hand-back: the authentication at launch answers before the registry runs).
void OnMainThread(std::function<void()> action) {
    Engine::Workers::HandBack(std::move(action));
}

Voru::Game::LuaStateManager* ReadyHost() {
    Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
    return host && host->HasInit ? host : nullptr;
}

// Waits frame by frame until the scripts have loaded, then calls once.
Engine::Routine CallWhenScriptsRun(std::string function, int value) {
    co_await Engine::WaitUntil{[] { return ReadyHost() != nullptr; }};
    if (auto f = ReadyHost()->GetGameLuaFunction(function))
        f->Call(value);
}

} // namespace

void GooglePlayGamesManager::InitAuthenticate() {
    Sdk::SignInSdk::PlayGamesActivate();
    Sdk::SignInSdk::PlayGamesAuthenticate([](int status) {
        OnMainThread([status] {
            if (PlayGamesHandler)
                PlayGamesHandler->OnAuthentication(status);
        });
    });
}

void GooglePlayGamesHandlerImp::OnAuthentication(int status) {
    Velmo::Core::CoroutineManager::Instance()->StartCoroutine(
        nullptr, CallWhenScriptsRun("GooglePlayGamesUtils.OnAuthenticationCallback", status));
}

namespace Velmo::SDK::GoogleLogin {

bool GoogleLoginManager::Configure() {
    auto* settings = Setting::VelmoSetting::Instance();
    auto section = settings ? settings->GetObjectSettingWithDefaultName<GoogleLoginSetting>() : nullptr;
    const std::string clientId = section ? section->clientId : std::string();
    if (clientId.empty()) {
        Engine::Debug::LogError("[GoogleLogin] clientId is null!");
        return false;
    }
    Sdk::SignInSdk::GoogleConfigure(clientId, true, true);
    return true;
}

void GoogleLoginManager::Reset() {
    init = false;
    platformSupported = false;
    event.reset();
}

} // namespace Velmo::SDK::GoogleLogin

namespace Velmo::FBSdk {

void FacebookManager::Start() {
    if (Sdk::SignInSdk::FacebookIsInitialized()) {
        OnReady();
        return;
    }
    Sdk::SignInSdk::FacebookInit([] { OnMainThread(&FacebookManager::OnReady); });
}

void FacebookManager::OnReady() {
    ++readyCount;
    Sdk::SignInSdk::FacebookActivateApp();
    Sdk::SignInSdk::FacebookFetchAppLink();
}

void FacebookManager::Reset() {
    needFriend = false;
    event.reset();
    readyCount = 0;
}

} // namespace Velmo::FBSdk

namespace Velmo::SDK {

namespace {
std::unique_ptr<EventSDK>& Live() {
    static std::unique_ptr<EventSDK> instance;
    return instance;
}
} // namespace

void EventSDK::Init() {
    if (!firebaseInitialized) {
        firebaseInitialized = true;
        Sdk::SignInSdk::FirebaseInit();
    }
    if (!Live())
        Live() = std::make_unique<EventSDK>();
}

EventSDK* EventSDK::Instance() {
    if (!Live())
        Engine::Debug::LogError("[EventSDK] 未完成初始化！请使用EventSDK完成初始化！");
    return Live().get();
}

void EventSDK::Reset() {
    Live().reset();
    firebaseInitialized = false;
}

} // namespace Velmo::SDK
