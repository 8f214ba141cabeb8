#include "services/LogHelper.h"

#include "platform/sdk/FacebookAppEventsSdk.h"
#include "services/EventSDK.h"
#include "services/FirebaseHelper.h"

using Velmo::SDK::EventSDK;
using Velmo::SDK::EventSDKType;
using Velmo::SDK::FirebaseHelper;

namespace {
// The event instance, when the analytics SDKs were started.
template <typename F>
void WithSdk(F f) {
    if (EventSDK* sdk = EventSDK::Instance())
        f(*sdk);
}
} // namespace

void LogHelper::SetUserId(const std::string& uid) {
    if (EnableFirebaseLog)
        FirebaseHelper::SetUserID(uid);
}

void LogHelper::FirebaseSetUserProperty(const std::string& key, const std::string& value) {
    if (EnableFirebaseLog)
        FirebaseHelper::SetUserProperty(key, value);
}

void LogHelper::LogKeyValueDic(const std::string& eventName, const std::string& key, const std::string& value) {
    LogFabricEvent(eventName, key, value);
}

void LogHelper::LogFabricEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    LogFirebaseEvent(eventName, key, value);
}

void LogHelper::LogFirebaseEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
    if (EnableFirebaseLog)
        WithSdk([&](EventSDK& sdk) { sdk.LogEvent(name, parameterName, parameterValue, EventSDKType::Firebase); });
}

void LogHelper::LogFirebaseEvent(const std::string& value) {
    if (EnableFirebaseLog)
        WithSdk([&](EventSDK& sdk) { sdk.LogEvent(value, EventSDKType::Firebase); });
}

void LogHelper::LogFirebaseValueEvent(const std::string& eventName, double eventValue, const std::string& currency) {
    if (!EnableFirebaseLog)
        return;
    try {
        WithSdk([&](EventSDK& sdk) { sdk.LogFirebaseValueEvent(eventName, eventValue, currency); });
    } catch (...) {
        // never reported to the caller
    }
}

void LogHelper::LogFacebookEvent(const std::string& eventName) {
    if (EnableFacebookLog)
        WithSdk([&](EventSDK& sdk) { sdk.LogEvent(eventName, EventSDKType::Facebook); });
}

void LogHelper::LogFacebookEvent(const std::string& key, float num) {
    if (EnableFacebookLog)
        WithSdk([&](EventSDK& sdk) { sdk.LogEvent(key, "", num, EventSDKType::Facebook); });
}

void LogHelper::LogFacebookUnlockEvent(const std::string& description) {
    try {
        Sdk::FacebookAppEventsSdk::LogAppEvent("fb_mobile_achievement_unlocked", 1.0,
                                               Engine::Json{{"fb_description", description}});
    } catch (...) {
        // never reported to the caller
    }
}

void LogHelper::LogAppsflyerEvent(const std::string& eventName) {
    if (!eventName.empty())
        WithSdk([&](EventSDK& sdk) { sdk.LogEvent(eventName, EventSDKType::AppsFlyer); });
}
