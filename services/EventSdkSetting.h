/*
 * Describes the configuration as plain structs, each with a Members() list that pairs a stored
 * name with the field it belongs to. EventSdkSetting joins the two groups into one section, which
 * EventSDK looks up and copies into its own fields.
 */
#pragma once

// The settings section "EventSDK": the attribution SDK's keys and start-up switches,
// and the ad-quality service's keys (read by no operation here).

#include <string>
#include <tuple>

#include "core/Setting/EditorSettingBase.h"

namespace Velmo::SDK {

struct AppsFlyerSetting {
    std::string IOSAppId;
    std::string AndroidAppId;
    std::string DevKey;
    std::string IOSDevKey;
    bool IsDebug = false;
    // When off, EventSDK initialises the SDK without a receiver, so no conversion data arrives.
    bool GetConversionData = false;
    bool AutoInitAf = false;
    // Read just when AutoInitAf is on as well.
    bool AutoStartAf = false;
    // Empty means that the automatic start subscribes to no deep links.
    std::string OneLinkId;

    // A new field needs an entry here too; otherwise code that walks the list does not see it.
    static auto Members() {
        using S = AppsFlyerSetting;
        return std::make_tuple(
            Engine::Member("IOSAppId", &S::IOSAppId), Engine::Member("AndroidAppId", &S::AndroidAppId),
            Engine::Member("DevKey", &S::DevKey), Engine::Member("IOSDevKey", &S::IOSDevKey),
            Engine::Member("IsDebug", &S::IsDebug), Engine::Member("GetConversionData", &S::GetConversionData),
            Engine::Member("AutoInitAf", &S::AutoInitAf), Engine::Member("AutoStartAf", &S::AutoStartAf),
            Engine::Member("OneLinkId", &S::OneLinkId));
    }
};

struct ISAdsQualitySettings {
    bool enable = false;
    bool isTest = false;
    std::string iOSAppKey;
    std::string androidAppKey;

    static auto Members() {
        using S = ISAdsQualitySettings;
        return std::make_tuple(Engine::Member("enable", &S::enable), Engine::Member("isTest", &S::isTest),
                               Engine::Member("iOSAppKey", &S::iOSAppKey),
                               Engine::Member("androidAppKey", &S::androidAppKey));
    }
};

class EventSdkSetting : public Setting::SettingSection<EventSdkSetting> {
public:
    // The section's name in the settings; changing it separates the class from data stored under
    // the old one.
    std::string GetName() const override { return "EventSDK"; }

    AppsFlyerSetting appsFlyerSetting;
    ISAdsQualitySettings isAdsQualitySettings;

    static auto Members() {
        return std::make_tuple(Engine::Member("appsFlyerSetting", &EventSdkSetting::appsFlyerSetting),
                               Engine::Member("isAdsQualitySettings", &EventSdkSetting::isAdsQualitySettings));
    }
};

} // namespace Velmo::SDK
