/*
 * Owns the single EventSDK object and starts Firebase on the first Init. Init has to run before
 * Instance, which otherwise logs an error and returns null. After Reset, pointers taken from
 * Instance are no longer valid, and the next Init starts both again.
 */
#include <string>

#include "platform/engine/Debug.h"
#include "platform/sdk/SignInSdk.h"
#include "services/EventSDK.h"
#include "services/FirebaseHelper.h"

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
        FirebaseHelper::Init(0).Forget();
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
    // Firebase starts over with the next Init: its waiting check ends now.
    firebaseInitialized = false;
    FirebaseHelper::Reset();
}

} // namespace Velmo::SDK
