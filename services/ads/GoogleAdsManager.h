#pragma once

// The ad back end over the mobile ads SDK (AdMob): rewarded units with one load slot
// each, one interstitial and one banner. Each rewarded request carries the user's
// consent; with auto-load on, the other rewarded slot loads while one is on screen.
// Every SDK event reaches the scripts (through the base's queue), the event handle,
// and, for paid impressions, the analytics event log when asked.
//
// The SDK answers on its own threads; its completions and events are moved onto the
// main thread (the base's queue) before they touch the slots, so the slots and the
// event handle are main-thread only. A completion whose slot or banner was replaced
// or cleared meanwhile, or that arrives after the back end is gone, is dropped.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdk/AdError.h"
#include "platform/sdk/AdValue.h"
#include "services/ads/AdPosition.h"
#include "services/ads/BannerViewWrapper.h"
#include "services/ads/InterstitialAdWrapper.h"
#include "services/ads/RewardedAdWrapper.h"
#include "services/ads/VelmoAdsManagerBase.h"

namespace Velmo::AdMob {

class GoogleAdsManager : public Ads::Base::VelmoAdsManagerBase<GoogleAdsManager> {
public:
    using AdPosition = Ads::Base::AdPosition;
    using AdsMode = Ads::Base::AdsMode;

    inline static const std::string _tag = "[Ads]";

    bool EnableAdRewardAutoLoad = false;
    std::vector<std::string> adRewardedUnits;
    // One slot per unit; null: empty.
    std::vector<std::shared_ptr<RewardedAdWrapper>> adRewardedAds;
    bool IsVideoRewarded = false;
    std::shared_ptr<InterstitialAdWrapper> adInterstitial;
    std::string adInterstitialUnitID;
    std::shared_ptr<BannerViewWrapper> bannerView;
    AdPosition adPos = AdPosition::Bottom;
    std::string adBannerUnitID;
    bool IsBannerLoaded = false;

    void Init() override;
    // Appends the units, one empty slot each (after clearing the slots, not the units).
    void InitRewardedAds(const std::vector<std::string>& adUnitIds);
    void InitInterstitialAd(const std::string& adUnitId) { adInterstitialUnitID = adUnitId; }
    void InitBannerAd(const std::string& adUnitId, AdPosition pos);
    bool IsIniting() const { return _isIniting; }

    void SetBannerSize(int, int) override {}
    void SetBannerPosition(int, int) override {}
    void ClearRewardedAdUnits() override { adRewardedUnits.clear(); }
    void ClearRewardedAds() override;
    bool RequestAdReward() override;
    bool RequestAdReward(const std::string& placement) override;
    bool IsAdRewardLoaded() override;
    bool IsAdRewardLoaded(const std::string& placement) override;
    bool ShowAdReward() override;
    bool ShowAdReward(const std::string& placement) override;
    void ClearInterstitialAd() override;
    bool RequestInterstitialAd() override;
    bool RequestInterstitialAd(const std::string& placement) override;
    bool IsInterstitialAdLoaded() override;
    bool ShowInterstitialAd() override;
    bool RequestBannerAd(AdPosition position) override;
    bool IsBannerAdLoaded() override;
    void ReleaseBannerAd() override;
    void HideBanner() override;
    void ShowBanner() override;
    void ClearAll() override;

private:
    void OnInitComplete();
    // Starts loading slot idx with unit; null when unit is empty or idx no slot.
    std::shared_ptr<RewardedAdWrapper> InitRewardedAd(const std::string& unit, int idx);
    void OnRewardedLoadDone(const std::shared_ptr<RewardedAdWrapper>& slot, int idx,
                            const std::shared_ptr<Sdk::FullScreenAd>& ad, const std::optional<Sdk::AdError>& error);
    void SubscribeRewarded(const std::shared_ptr<RewardedAdWrapper>& slot, int idx);
    bool ShowSlot(const std::shared_ptr<RewardedAdWrapper>& slot);
    void OnRewardedOpened(const std::shared_ptr<RewardedAdWrapper>& slot, int idx);
    void OnInterstitialLoadDone(const std::shared_ptr<Sdk::FullScreenAd>& ad, const std::optional<Sdk::AdError>& error);
    void SubscribeInterstitial(const std::shared_ptr<InterstitialAdWrapper>& current);
    void SubscribeBanner(const std::shared_ptr<BannerViewWrapper>& banner);

    // The load-failed callbacks of a kind.
    void LoadFailed(const char* funcName, AdsMode kind, const std::string& unit,
                    const std::optional<Sdk::AdError>& error);
    // The loaded callbacks of a kind.
    void Loaded(const char* funcName, AdsMode kind, const std::string& unit, const Sdk::AdResponseInfo& info);
    void Paid(const char* funcName, AdsMode kind, const std::string& unit, const std::string& adapter,
              const std::optional<std::string>& instance, const Sdk::AdValue& value, const std::string& handleAdapter);
    void LogRevenueEvent(const std::string& adapter, const std::string& unit, const std::string& instance,
                         std::int64_t value, const std::string& currency);
    bool IsSlot(int idx) const { return idx >= 0 && idx < static_cast<int>(adRewardedAds.size()); }
    bool Busy(const std::shared_ptr<RewardedAdWrapper>& slot) const {
        return slot && (slot->IsRequesting || slot->CanShow());
    }

    // An SDK callback that runs f with its arguments on the main thread, during the
    // next drain; nothing once the back end is gone.
    template <typename F>
    auto OnMain(F f) {
        return [queue = Queue(), f = std::move(f)](auto... args) {
            if (auto q = queue.lock())
                q->Post([f, args...] { f(args...); });
        };
    }

    bool _isIniting = false;
};

} // namespace Velmo::AdMob
