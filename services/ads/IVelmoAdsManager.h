/*
 * Abstract set of calls through which rewarded, interstitial and banner ads are requested,
 * queried, shown and cleared without knowing the SDK behind them. Loads finish later, so callers
 * request first, then ask whether an ad is loaded or wait for the event before showing it.
 */
#pragma once

// What an ad back end offers the scripts (every placement is an ad unit id).

#include <string>

#include "services/ads/AdPosition.h"

namespace Velmo::Ads::Base {

class IVelmoAdsManager {
public:
    virtual ~IVelmoAdsManager() = default;

    virtual void SetBannerSize(int x, int y) = 0;
    virtual void SetBannerPosition(int x, int y) = 0;
    virtual void ClearRewardedAdUnits() = 0;
    virtual void ClearRewardedAds() = 0;
    // In the Max back end true means the request was accepted, not that an ad is there: units
    // already loading or ready also give true.
    virtual bool RequestAdReward() = 0;
    virtual bool RequestAdReward(const std::string& placement) = 0;
    virtual bool IsAdRewardLoaded() = 0;
    virtual bool IsAdRewardLoaded(const std::string& placement) = 0;
    virtual bool ShowAdReward() = 0;
    virtual bool ShowAdReward(const std::string& placement) = 0;
    virtual void ClearInterstitialAd() = 0;
    virtual bool RequestInterstitialAd() = 0;
    virtual bool RequestInterstitialAd(const std::string& placement) = 0;
    virtual bool IsInterstitialAdLoaded() = 0;
    virtual bool ShowInterstitialAd() = 0;
    virtual bool RequestBannerAd(AdPosition position) = 0;
    virtual bool IsBannerAdLoaded() = 0;
    virtual void ReleaseBannerAd() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void ClearAll() = 0;
    virtual void SetGDPRConsent(bool consent) = 0;
    virtual void SetCCPAConsent(bool consent) = 0;
    virtual void SetScreenResolution(int width, int height) = 0;
};

} // namespace Velmo::Ads::Base
