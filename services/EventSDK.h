#pragma once

// The analytics and attribution SDKs: Init starts the Firebase helper once and
// creates the instance (Instance before Init logs an error and gives null). The
// instance starts AppsFlyer (when its settings ask), receives its conversion,
// attribution, deep-link and invite callbacks (moved to the main thread and handed
// on to the receivers start-up installs), and fans one event out to any of Firebase,
// Facebook app events and AppsFlyer.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/JsonUtil.h"
#include "services/AppsFlyerConversionCallBackListener.h"
#include "services/AppsFlyerDeepLinkListener.h"
#include "services/AppsFlyerUserInviteListener.h"
#include "services/EventSDKType.h"
#include "services/EventSdkSetting.h"

namespace Sdk {
struct AppsFlyerReceiver;
struct AppsFlyerDeepLink;
} // namespace Sdk

namespace Velmo::SDK {

class EventSDK {
public:
    EventSDK();
    ~EventSDK();

    static void Init();
    static EventSDK* Instance();
    static void Reset();

    // At most once each per instance.
    void InitAppsFlyerSdkNoStart();
    void StartAppsflyerSdk(const std::string& oneLinkId);

    void LogEvent(const std::string& eventName, EventSDKType sdk);
    void LogEvent(const std::string& eventName, const std::string& paramName, int paramValue, EventSDKType sdk);
    void LogEvent(const std::string& eventName, const std::string& paramName, float paramValue, EventSDKType sdk);
    void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue,
                  EventSDKType sdk);
    void LogFirebaseValueEvent(const std::string& eventName, double eventValue, const std::string& currency);
    void SetUserID(const std::string& uid);
    // jsonStr: an object of text members; anything else asks with no parameters.
    void generateAppsFlyerLink(const std::string& userId, const std::string& jsonStr);

    // The SDK's callbacks, on the main thread.
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);
    void onInviteLinkGenerated(const std::string& link);
    void onInviteLinkGeneratedFailure(const std::string& error);
    void onOpenStoreLinkGenerated(const std::string& link);
    void OnDeepLink(const Sdk::AppsFlyerDeepLink& deepLink);
    void OnTokenReceived(const std::string& token);

    static void SetFacebookEventGDPRConsent(bool consent) { facebookEventGDPRConsent = consent; }
    static bool GetFacebookEventGDPRConsent() { return facebookEventGDPRConsent; }
    static void SetForceFacebookLogEvent(bool force) { forceFacebookLogEvent = force; }
    static bool GetForceFacebookLogEvent() { return forceFacebookLogEvent; }
    static void SetAppsflyerGDPRConsent(bool enable) {
        needApplyAppsflyerGDPR = enable;
        manualApplyAppsflyerGDPR = false;
    }
    static void SetAppsflyerGDPRConsent(bool isGdpr, bool hasDataUse, bool hasAds) {
        manualApplyAppsflyerGDPR = true;
        isAppsflyerGDPR = isGdpr;
        appsflyerGDPRForDataUsage = hasDataUse;
        appsflyerGDPRForAds = hasAds;
    }

    std::shared_ptr<Voru::EventSDK::AppsFlyerConversionCallBackListener> ConversionDataCallBack;
    std::shared_ptr<Voru::EventSDK::AppsFlyerUserInviteListener> UserInviteCallBack;
    std::shared_ptr<Voru::EventSDK::AppsFlyerDeepLinkListener> DeepLinkCallBack;

    AppsFlyerSetting appsFlyerSetting;
    ISAdsQualitySettings isAdsQualitySettings;
    bool hasInitAf = false;
    bool hasStartAf = false;
    std::string userId;
    Engine::Json AppsFlyerConversionData;
    Engine::Json AppsFlyerAttributionData;

    inline static std::string MyInviteLink;
    inline static std::string MyDeepLinkId;
    inline static std::string ConversionData;
    inline static std::string AttributionData;
    inline static std::string DeepLinkData;
    inline static std::string MyFacebookDeepLinkId;
    inline static std::string MediaSource;
    inline static std::string Campaign;

    inline static bool facebookEventGDPRConsent = true;
    inline static bool forceFacebookLogEvent = false;
    inline static bool needApplyAppsflyerGDPR = false;
    inline static bool manualApplyAppsflyerGDPR = false;
    inline static bool isAppsflyerGDPR = false;
    inline static bool appsflyerGDPRForDataUsage = false;
    inline static bool appsflyerGDPRForAds = false;
    inline static bool firebaseInitialized = false;

private:
    void CopySettings();
    void SendFacebook(const std::string& eventName, const std::string& paramName, std::optional<double> value,
                      Engine::Json paramValue);
    // Keeps the first non-empty deep-link value.
    static void TakeDeepLinkValue(const Engine::Json& data);

    // The SDK's receiver: each callback is moved to the main thread and reaches this
    // instance while it lives.
    std::shared_ptr<Sdk::AppsFlyerReceiver> _receiver;
    // Expires with this instance: a late SDK callback reaches nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::uint64_t _tokenSubscription = 0;
};

} // namespace Velmo::SDK
