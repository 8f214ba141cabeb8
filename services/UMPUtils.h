#pragma once

// The user messaging platform's consent flow: a consent-information update (not
// tagged as under the age of consent), the form when required, then done(success);
// the privacy options form; the app's consent questions (com.velmo.core.UmpTools);
// and a 32-result history of ad loads kept in the preference store ("AdsLoadStatus",
// newest in bit 0, 1 = success; "AdsLoadCount").
// The callbacks run where the platform calls back (any thread); callers move to the
// main thread themselves. The task forms complete on the main thread.

#include <functional>

#include "platform/engine/Task.h"

class UMPUtils {
public:
    static constexpr const char* AdsLoadStatusKey = "AdsLoadStatus";
    static constexpr const char* AdsLoadCountKey = "AdsLoadCount";

    static void UmpLaunch(std::function<void(bool)> done);
    static Engine::Task<bool> UmpLaunchAsync();
    static bool GetPrivacyOptionsRequirementStatus();
    static bool CanShowAdsFromNative();
    static bool CanShowPersonalizedAds();
    static void ShowPrivacyOptionsForm(std::function<void(bool)> callback);
    static Engine::Task<bool> ShowPrivacyOptionsFormAsync();
    static void UmpReset();

    static void RecordLoadAdStatus(bool success);
    static int GetAdStatus();
    static int GetAdRecordCount(bool realCount);
    static int GetAdsFailedLoadCount(int totalRecentNumber, bool inARow);
    static void ClearAdRecord();
};
