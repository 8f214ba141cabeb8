/*
 * Passes analytics events out to Firebase, Facebook and AppsFlyer, and brings AppsFlyer's answers
 * back in. Outgoing, each LogEvent overload tests the flags one by one and formats the value in
 * the form that back end takes. Incoming, an AppsFlyer callback is queued to the main thread,
 * parsed and stored, and then handed to the installed listener, so a listener finds the stored
 * values already updated. The deep-link id, invite link and consent flags are static and outlive
 * an instance; the settings and the two start flags belong to the instance. Consent has to be set
 * before StartAppsflyerSdk, which reads it once.
 */
#include "services/EventSDK.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/Setting/VelmoSetting.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Workers.h"
#include "platform/sdk/AppsFlyerSdk.h"
#include "platform/sdk/FacebookAppEventsSdk.h"
#include "platform/sdk/SignInSdk.h"
#include "services/FirebaseHelper.h"

namespace Velmo::SDK {

namespace {

// Takes the action by value because it runs later, when the caller's locals are gone; lambdas
// passed here therefore capture copies of their data.
void OnMainThread(std::function<void()> action) {
    Engine::Workers::HandBack(std::move(action));
}

// A float as invariant-culture "F4": four decimals.
std::string F4(float value) {
    // The longest finite float has 39 digits before the point; with sign, point, four decimals and
    // the terminator that makes 46 characters, so 64 hold it.
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
    return text;
}

// A float in its shortest round-trip form ("1.5", "0.1").
std::string Shortest(float value) {
    // Tries one significant digit more each time until the text reads back as the same float. 1.5
    // fails as "2" and passes as "1.5"; 0.1 passes at once. Nine digits are enough for any finite
    // float, so the loop finds an answer for each of them.
    for (int digits = 1; digits <= 9; ++digits) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            return text;
    }
    // Reached by NaN, which never compares equal to itself; infinity already returns from the loop
    // as "inf".
    return std::to_string(value);
}

// A text member of a JSON object, if it is one.
std::optional<std::string> TextMember(const Engine::Json& data, const char* name) {
    // A scalar or an array gives no value, so callers may pass whatever the parser returned.
    if (!data.is_object())
        return std::nullopt;
    auto it = data.find(name);
    if (it == data.end() || it->is_null())
        return std::nullopt;
    // A member that is no string is returned as its JSON text, 12 as "12" and true as "true". An
    // empty string still counts as a value.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

} // namespace

// Settings are copied first because the automatic start below depends on them. The four cleared
// strings are static and could still hold what an earlier instance received.
EventSDK::EventSDK() {
    CopySettings();
    MyInviteLink.clear();
    MyDeepLinkId.clear();
    MediaSource.clear();
    Campaign.clear();
    // The SDK's callbacks come on its own thread; they reach the live instance on the
    // main thread.
    _receiver = std::make_shared<Sdk::AppsFlyerReceiver>();
    // The callbacks hold a weak pointer, so they do not keep the flag alive themselves; it expires
    // together with the instance's own _alive.
    std::weak_ptr<bool> alive = _alive;
    // Turns a member function into an SDK callback. The text is captured by value, since the SDK's
    // reference need not last until the main thread runs the inner action.
    auto to = [this, alive](void (EventSDK::*member)(const std::string&)) {
        return [this, alive, member](const std::string& text) {
            OnMainThread([this, alive, member, text] {
                // Tested when the action runs, not when it is queued, as the instance may be
                // destroyed in between. The member call must stay behind this test.
                if (alive.lock())
                    (this->*member)(text);
            });
        };
    };
    _receiver->onConversionDataSuccess = to(&EventSDK::onConversionDataSuccess);
    _receiver->onConversionDataFail = to(&EventSDK::onConversionDataFail);
    _receiver->onAppOpenAttribution = to(&EventSDK::onAppOpenAttribution);
    _receiver->onAppOpenAttributionFailure = to(&EventSDK::onAppOpenAttributionFailure);
    _receiver->onInviteLinkGenerated = to(&EventSDK::onInviteLinkGenerated);
    _receiver->onInviteLinkGeneratedFailure = to(&EventSDK::onInviteLinkGeneratedFailure);
    _receiver->onOpenStoreLinkGenerated = to(&EventSDK::onOpenStoreLinkGenerated);
    // AutoStartAf has an effect just together with AutoInitAf. Otherwise the owner calls the two
    // steps itself, initialisation first.
    if (appsFlyerSetting.AutoInitAf) {
        InitAppsFlyerSdkNoStart();
        if (appsFlyerSetting.AutoStartAf)
            StartAppsflyerSdk(appsFlyerSetting.OneLinkId);
    }
    // This handler captures the bare this pointer without the _alive test, so it relies on the
    // destructor to unsubscribe it.
    _tokenSubscription =
        FirebaseHelper::TokenReceivedEvent().Subscribe([this](const std::string& token) { OnTokenReceived(token); });
}

EventSDK::~EventSDK() {
    // Without this the event would keep calling OnTokenReceived on a destroyed object.
    FirebaseHelper::TokenReceivedEvent().Unsubscribe(_tokenSubscription);
}

// With no settings object or no section, the values already held stay as they are; on a new
// instance those are the defaults of the structs.
void EventSDK::CopySettings() {
    auto* settings = Setting::VelmoSetting::Instance();
    auto section = settings ? settings->GetObjectSettingWithDefaultName<EventSdkSetting>() : nullptr;
    if (!section)
        return;
    appsFlyerSetting = section->appsFlyerSetting;
    isAdsQualitySettings = section->isAdsQualitySettings;
}

void EventSDK::InitAppsFlyerSdkNoStart() {
    if (hasInitAf)
        return;
    // Set before the SDK calls, so a second call returns early whatever became of the first.
    hasInitAf = true;
    // Read again here because the settings may have changed between construction and a later
    // manual call.
    CopySettings();
    Sdk::AppsFlyerSdk::SetIsDebug(appsFlyerSetting.IsDebug);
    // A null receiver means that no conversion or attribution callbacks are asked for. Invite
    // links do not depend on this switch, as generateAppsFlyerLink passes the receiver itself.
    Sdk::AppsFlyerSdk::InitSDK(appsFlyerSetting.DevKey, appsFlyerSetting.AndroidAppId,
                               appsFlyerSetting.GetConversionData ? _receiver : nullptr);
    // The id is stored under a fixed key for readers outside this class; onConversionDataSuccess
    // writes it again.
    Engine::PlayerPrefs::SetString("APPSFLYER_ID", Sdk::AppsFlyerSdk::GetAppsFlyerId());
    Engine::PlayerPrefs::Save();
}

void EventSDK::StartAppsflyerSdk(const std::string& oneLinkId) {
    if (hasStartAf)
        return;
    // One start per instance: later calls are ignored, even with another oneLinkId.
    hasStartAf = true;
    // Explicit consent values win over the TCF switch. SetAppsflyerGDPRConsent(true, true, false)
    // leads to the GDPR call with data use granted and ads denied; the one-argument form turns the
    // manual mode off again. With neither flag set, no consent call is made. This has to come
    // before StartSDK so that the first session is sent under the chosen consent.
    if (manualApplyAppsflyerGDPR) {
        if (isAppsflyerGDPR)
            Sdk::AppsFlyerSdk::SetConsentForGDPRUser(appsflyerGDPRForDataUsage, appsflyerGDPRForAds);
        else
            Sdk::AppsFlyerSdk::SetConsentForNonGDPRUser();
    } else if (needApplyAppsflyerGDPR) {
        Sdk::AppsFlyerSdk::EnableTCFDataCollection(true);
    }
    // An empty id skips the deep-link subscription too, so OnDeepLink is then not called by the
    // SDK. The subscription stands before StartSDK because a link that opened the app can be
    // resolved during the start.
    if (!oneLinkId.empty()) {
        std::weak_ptr<bool> alive = _alive;
        Sdk::AppsFlyerSdk::SubscribeDeepLink([this, alive](const Sdk::AppsFlyerDeepLink& link) {
            // The link is copied into the action for the same reason as the texts in the
            // constructor.
            OnMainThread([this, alive, link] {
                if (alive.lock())
                    OnDeepLink(link);
            });
        });
        Sdk::AppsFlyerSdk::SetAppInviteOneLinkID(oneLinkId);
    }
    Sdk::AppsFlyerSdk::SetCollectOaid(true);
    Sdk::AppsFlyerSdk::StartSDK();
}

// Fan-out.

void EventSDK::SendFacebook(const std::string& eventName, const std::string& paramName, std::optional<double> value,
                            Engine::Json paramValue) {
    // Needs an initialised SDK and, besides that, either consent or the force flag; otherwise the
    // event is dropped, not kept for later.
    if (!Sdk::SignInSdk::FacebookIsInitialized() || !(facebookEventGDPRConsent || forceFacebookLogEvent))
        return;
    try {
        Engine::Json parameters = Engine::Json::object();
        // A null paramValue marks an event without a parameter, so paramName is then ignored. The
        // one-argument LogEvent uses this with an empty name.
        if (!paramValue.is_null())
            parameters[paramName] = std::move(paramValue);
        Sdk::FacebookAppEventsSdk::LogAppEvent(eventName, value, std::move(parameters));
    } catch (const std::exception&) {
        // a failing SDK call must not reach the game
    }
}

// The flags are tested independently, so Firebase | AppsFlyer reaches two back ends and None
// reaches none. The other overloads follow the same pattern.
void EventSDK::LogEvent(const std::string& eventName, EventSDKType sdk) {
    if (HasSdk(sdk, EventSDKType::Firebase))
        FirebaseHelper::Log(eventName);
    if (HasSdk(sdk, EventSDKType::Facebook))
        SendFacebook(eventName, "", std::nullopt, nullptr);
    if (HasSdk(sdk, EventSDKType::AppsFlyer))
        Sdk::AppsFlyerSdk::SendEvent(eventName, {});
}

// Firebase and AppsFlyer get the number as text, while Facebook gets it twice: as the value to sum
// and as the named parameter.
void EventSDK::LogEvent(const std::string& eventName, const std::string& paramName, int paramValue, EventSDKType sdk) {
    if (HasSdk(sdk, EventSDKType::Firebase))
        FirebaseHelper::Log(eventName, paramName, std::to_string(paramValue));
    if (HasSdk(sdk, EventSDKType::Facebook))
        SendFacebook(eventName, paramName, paramValue, paramValue);
    if (HasSdk(sdk, EventSDKType::AppsFlyer))
        Sdk::AppsFlyerSdk::SendEvent(eventName, {{paramName, std::to_string(paramValue)}});
}

// The back ends get different texts for one value: 1.5 goes to Firebase as "1.5000" and to
// AppsFlyer as "1.5".
void EventSDK::LogEvent(const std::string& eventName, const std::string& paramName, float paramValue,
                        EventSDKType sdk) {
    if (HasSdk(sdk, EventSDKType::Firebase))
        FirebaseHelper::Log(eventName, paramName, F4(paramValue));
    if (HasSdk(sdk, EventSDKType::Facebook))
        SendFacebook(eventName, paramName, paramValue, Engine::JsonUtil::FromFloat(paramValue));
    if (HasSdk(sdk, EventSDKType::AppsFlyer))
        Sdk::AppsFlyerSdk::SendEvent(eventName, {{paramName, Shortest(paramValue)}});
}

void EventSDK::LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue,
                        EventSDKType sdk) {
    if (HasSdk(sdk, EventSDKType::Firebase))
        FirebaseHelper::Log(eventName, paramName, paramValue);
    if (HasSdk(sdk, EventSDKType::Facebook)) {
        // A text that is no number sums nothing.
        char* end = nullptr;
        // The whole text must be a finite number to count. "12.5" gives a sum of 12.5; "12 coins"
        // stops at the space and gives none. "nan" is read to its end and "1e999" overflows to
        // infinity, and the finite test rejects both. The text itself is sent as the parameter in
        // each case.
        const double number = std::strtod(paramValue.c_str(), &end);
        const bool isNumber = !paramValue.empty() && end && *end == '\0' && std::isfinite(number);
        SendFacebook(eventName, paramName, isNumber ? std::optional<double>(number) : std::nullopt, paramValue);
    }
    if (HasSdk(sdk, EventSDKType::AppsFlyer))
        Sdk::AppsFlyerSdk::SendEvent(eventName, {{paramName, paramValue}});
}

void EventSDK::LogFirebaseValueEvent(const std::string& eventName, double eventValue, const std::string& currency) {
    FirebaseHelper::LogValue(eventName, eventValue, currency);
}

void EventSDK::SetUserID(const std::string& uid) {
    // An empty id is ignored, so the id set earlier stays in force in both SDKs.
    if (uid.empty())
        return;
    userId = uid;
    Sdk::AppsFlyerSdk::SetCustomerUserId(uid);
    FirebaseHelper::SetUserID(uid);
}

void EventSDK::generateAppsFlyerLink(const std::string& uid, const std::string& jsonStr) {
    // The id is given to AppsFlyer before the link is requested. The userId field and Firebase are
    // left unchanged.
    Sdk::AppsFlyerSdk::SetCustomerUserId(uid);
    std::map<std::string, std::string> parameters;
    try {
        const Engine::Json json = Engine::JsonUtil::Parse(jsonStr, "invite link parameters");
        // {"a":"x","b":2} becomes a=x and b=2. A text that does not parse is logged, and the link
        // is still requested.
        if (json.is_object())
            for (const auto& [key, value] : json.items())
                parameters[key] = value.is_string() ? value.get<std::string>() : value.dump();
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("[EventSDK] invite link parameters: ") + e.what());
    }
    // The answer comes back later through _receiver, to onInviteLinkGenerated or its failure
    // counterpart.
    Sdk::AppsFlyerSdk::GenerateUserInviteLink(std::move(parameters), _receiver);
}

// Attribution callbacks.

void EventSDK::TakeDeepLinkValue(const Engine::Json& data) {
    // Conversion data, app-open attribution and deep links all end here, and whichever brings a
    // non-empty value first decides the id. Later ones are ignored until a new instance clears it.
    if (!MyDeepLinkId.empty())
        return;
    if (auto value = TextMember(data, "deep_link_value"))
        MyDeepLinkId = *value;
}

void EventSDK::onConversionDataSuccess(const std::string& conversionData) {
    Sdk::AppsFlyerSdk::AFLog("didReceiveConversionData", conversionData);
    Engine::Json data;
    try {
        // Parsed into a local before any field is touched, so a bad text changes no state and the
        // listener is not called.
        data = Engine::JsonUtil::Parse(conversionData, "conversion data");
    } catch (const std::exception& e) {
        // Not JSON: the earlier data stays.
        Engine::Debug::LogError(std::string("[EventSDK] conversion data: ") + e.what());
        return;
    }
    AppsFlyerConversionData = data;
    // A missing or null member keeps the earlier MediaSource, and Campaign likewise.
    if (auto v = TextMember(data, "media_source"))
        MediaSource = *v;
    if (auto v = TextMember(data, "campaign"))
        Campaign = *v;
    Engine::PlayerPrefs::SetString("APPSFLYER_ID", Sdk::AppsFlyerSdk::GetAppsFlyerId());
    Engine::PlayerPrefs::Save();
    TakeDeepLinkValue(data);
    ConversionData = conversionData;
    // Called last, so the listener can read the fields set above.
    if (ConversionDataCallBack)
        ConversionDataCallBack->onConversionDataSuccess(conversionData);
}

void EventSDK::onConversionDataFail(const std::string& error) {
    Sdk::AppsFlyerSdk::AFLog("didReceiveConversionDataWithError", error);
    if (ConversionDataCallBack)
        ConversionDataCallBack->onConversionDataFail(error);
}

void EventSDK::onAppOpenAttribution(const std::string& attributionData) {
    Sdk::AppsFlyerSdk::AFLog("onAppOpenAttribution", attributionData);
    Engine::Json data;
    try {
        // Same order as for conversion data: parse, store, take the link value, then notify.
        // MediaSource and Campaign are not touched here.
        data = Engine::JsonUtil::Parse(attributionData, "attribution data");
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[EventSDK] attribution data: ") + e.what());
        return;
    }
    AppsFlyerAttributionData = data;
    TakeDeepLinkValue(data);
    AttributionData = attributionData;
    if (ConversionDataCallBack)
        ConversionDataCallBack->onAppOpenAttribution(attributionData);
}

void EventSDK::onAppOpenAttributionFailure(const std::string& error) {
    Sdk::AppsFlyerSdk::AFLog("onAppOpenAttributionFailure", error);
    if (ConversionDataCallBack)
        ConversionDataCallBack->onAppOpenAttributionFailure(error);
}

void EventSDK::onInviteLinkGenerated(const std::string& link) {
    Sdk::AppsFlyerSdk::AFLog("onInviteLinkGenerated", link);
    // Shares MyInviteLink with onOpenStoreLinkGenerated; the link that arrives last is the one
    // kept.
    MyInviteLink = link;
    if (UserInviteCallBack)
        UserInviteCallBack->onInviteLinkGenerated(link);
}

void EventSDK::onInviteLinkGeneratedFailure(const std::string& error) {
    Sdk::AppsFlyerSdk::AFLog("onInviteLinkGeneratedFailure", error);
    if (UserInviteCallBack)
        UserInviteCallBack->onInviteLinkGeneratedFailure(error);
}

void EventSDK::onOpenStoreLinkGenerated(const std::string& link) {
    Sdk::AppsFlyerSdk::AFLog("onOpenStoreLinkGenerated", link);
    MyInviteLink = link;
    if (UserInviteCallBack)
        UserInviteCallBack->onOpenStoreLinkGenerated(link);
}

void EventSDK::OnDeepLink(const Sdk::AppsFlyerDeepLink& link) {
    static const char* const kStatus[] = {"FOUND", "NOT_FOUND", "ERROR"};
    // Guards the index into kStatus: a status outside 0 to 2 is logged as "ERROR" but is still
    // passed to the listener as the number it was.
    const bool known = link.status >= 0 && link.status <= 2;
    Engine::Debug::Log(std::string("DeepLink Status ") + (known ? kStatus[link.status] : "ERROR"));
    std::string message;
    // The listener's message depends on the status: for 0 it is the parameters as a JSON object,
    // otherwise the SDK's error text. DeepLinkData changes for status 0 alone, so an earlier link
    // survives a later miss.
    if (link.status == 0) {
        Engine::Debug::Log(link.deferred ? "This is a deferred deep link" : "This is a direct deep link");
        Engine::Json data = Engine::Json::object();
        for (const auto& [key, value] : link.parameters) {
            Engine::Debug::Log("OnDeepLinkParams " + key + "__" + value);
            data[key] = value;
        }
        DeepLinkData = Engine::JsonUtil::Dump(data);
        TakeDeepLinkValue(data);
        message = DeepLinkData;
    } else {
        Engine::Debug::Log(link.status == 1 ? "Deep link not found" : "Deep link error");
        message = link.error;
    }
    if (DeepLinkCallBack)
        DeepLinkCallBack->onDeepLink(link.status, message);
}

// Called through the Firebase token event. The token lets AppsFlyer detect uninstalls, so each one
// reported is passed on.
void EventSDK::OnTokenReceived(const std::string& token) {
    Engine::Debug::Log("Appsflyer OnTokenReceived "); // the token itself is kept out of the log
    Sdk::AppsFlyerSdk::UpdateServerUninstallToken(token);
}

} // namespace Velmo::SDK
