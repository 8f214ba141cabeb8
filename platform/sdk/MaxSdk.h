#pragma once

// The MAX mediation SDK (AppLovin) as a scriptable stand-in: start-up with its
// consent flags, key and user id; loads, readiness and shows of rewarded and
// interstitial units; banners; local extra parameters; the ad events of each kind.
// Calls are recorded as "Name:arg,arg" in order. Initialisation and every load wait
// until the test answers them: RaiseSdkInitialized, and the kinds' events (from any
// thread, as the SDK would from its own).

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/MaxAdEvents.h"

namespace Sdk {

class MaxSdk {
public:
    enum class BannerPosition { TopCenter, TopLeft, TopRight, Centered, BottomCenter, BottomLeft, BottomRight };

    static void SetVerboseLogging(bool enabled);
    static void SetHasUserConsent(bool consent);
    static void SetDoNotSell(bool doNotSell);
    static void SetSdkKey(const std::string& key);
    static void SetUserId(const std::string& userId);
    static void AddSdkInitialized(std::function<void()> handler);
    static void InitializeSdk();
    static void ShowMediationDebugger();
    static void SetExtraParameter(const std::string& key, const std::string& value);

    static void LoadRewardedAd(const std::string& unit);
    static bool IsRewardedAdReady(const std::string& unit);
    static void ShowRewardedAd(const std::string& unit);
    static void LoadInterstitial(const std::string& unit);
    static bool IsInterstitialReady(const std::string& unit);
    static void ShowInterstitial(const std::string& unit);
    static void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key, std::any value);

    static void CreateBanner(const std::string& unit, BannerPosition position);
    static void SetBannerWidth(const std::string& unit, float width);
    static void UpdateBannerPosition(const std::string& unit, float x, float y);
    static void StartBannerAutoRefresh(const std::string& unit);
    static void StopBannerAutoRefresh(const std::string& unit);
    static void ShowBanner(const std::string& unit);
    static void HideBanner(const std::string& unit);
    static void DestroyBanner(const std::string& unit);
    static void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key, std::any value);
    // Height in dp of an adaptive banner of that width: 50, or 90 from 728 dp on.
    static float GetAdaptiveBannerHeight(float width);
    static float GetScreenDensity() { return screenDensity; }

    static MaxAdEvents& Rewarded();
    static MaxAdEvents& Interstitial();
    static MaxAdEvents& Banner();

    // The test side.
    static std::vector<std::string> Calls();
    static void ClearCalls();
    static void RaiseSdkInitialized();
    // What IsRewardedAdReady / IsInterstitialReady answer for unit; a show clears it.
    static void SetReady(const std::string& unit, bool ready);
    // The unit's local extra parameter (interstitial or banner), none when unset.
    static std::any LocalExtra(const std::string& unit, const std::string& key);
    static void Reset();

    inline static float screenDensity = 2.0f;
};

} // namespace Sdk
