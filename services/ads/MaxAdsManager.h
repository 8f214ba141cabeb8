#pragma once

// The ad back end over the MAX mediation SDK (AppLovin): ordered rewarded and
// interstitial unit lists (the last one of each is the floor unit), one banner unit,
// a requesting flag and a no-fill back-off per unit. It preloads when the SDK is
// ready, reloads after an ad closes when asked, reports every SDK event to the
// scripts (through the base's queue) and to the event handle, and turns paid
// impressions into analytics events.
//
// The SDK raises its events on its own threads; each is moved onto the main thread
// (the base's queue) before it touches the per-unit state or the event handle, so
// both are main-thread only. Events that arrive after the back end is gone are
// dropped.

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/MaxAdInfo.h"
#include "platform/sdk/MaxErrorInfo.h"
#include "platform/sdk/MaxSdk.h"
#include "services/ads/VelmoAdsManagerBase.h"

namespace VelmoMax {

class MaxAdsManager : public Velmo::Ads::Base::VelmoAdsManagerBase<MaxAdsManager> {
public:
    using AdPosition = Velmo::Ads::Base::AdPosition;
    using AdsMode = Velmo::Ads::Base::AdsMode;
    using BannerPosition = Sdk::MaxSdk::BannerPosition;

    std::vector<std::string> ExcludeDuplicateAdapters{"admanager", "admob", "google ad manager"};
    std::vector<std::string> ExcludeInstanceNames{"bidding", "bidding", "bidding"};
    bool EnableNofillCheck = false;
    int NoFillMaxCount = 2;
    int NoFillRequestCD = 5;
    AdsMode AutoLoadOnHide = AdsMode::NONE;
    AdsMode AdsUnitMode = AdsMode::NONE;

    void Init() override;
    static void SetExtraParameter(const std::string& key, const std::string& value) {
        Sdk::MaxSdk::SetExtraParameter(key, value);
    }
    void SetAutoLoadConfig(AdsMode autoLoadOnHide, int nofillMaxCount, int noFillRequestCD, bool enableNofillCheck);
    bool CheckNeedRequestAdReward(bool includeFloor);

    void SetBannerSize(int x, int y) override;
    void SetBannerPosition(int x, int y) override;
    void ClearRewardedAdUnits() override {}
    void ClearRewardedAds() override {}
    bool RequestAdReward() override;
    bool RequestAdReward(const std::string& placement) override;
    bool IsAdRewardLoaded() override;
    bool IsAdRewardLoaded(const std::string& placement) override;
    bool ShowAdReward() override;
    bool ShowAdReward(const std::string& placement) override;
    void ClearInterstitialAd() override {}
    bool RequestInterstitialAd() override;
    bool RequestInterstitialAd(const std::string& placement) override;
    bool IsInterstitialAdLoaded() override;
    bool ShowInterstitialAd() override;
    bool RequestBannerAd(AdPosition position) override;
    bool IsBannerAdLoaded() override { return _isBannerLoaded; }
    void ReleaseBannerAd() override;
    void HideBanner() override;
    void ShowBanner() override;
    void ClearAll() override {}

    // True when the impression of network, as the waterfall shows it, is one the
    // exclusion lists keep out of the "ad_impression" event.
    bool CheckIsExcludeAdapter(const std::string& network, const std::optional<Sdk::MaxWaterfallInfo>& waterfall) const;

    // Read-only views of the per-unit state, for the scripts and tests.
    const std::vector<std::string>& rewardAdUnitId() const { return _rewardUnits.units; }
    const std::vector<std::string>& interstitialAdUnitId() const { return _interstitialUnits.units; }
    const std::string& bannerAdUnitId() const { return _bannerAdUnitId; }
    bool IsRewardRequesting(std::size_t i) const { return Flag(_rewardUnits.requesting, i); }
    bool IsInterstitialRequesting(std::size_t i) const { return Flag(_interstitialUnits.requesting, i); }
    int RewardNoFillCount(std::size_t i) const { return At(_rewardUnits.noFillCount, i); }
    int InterstitialNoFillCount(std::size_t i) const { return At(_interstitialUnits.noFillCount, i); }
    bool IsBannerRequesting() const { return _isBannerRequesting; }
    bool IsBannerShowing() const { return _isBannerShowing; }
    BannerPosition CurrentBannerPosition() const { return _bannerPosition; }
    float BannerWidth() const { return _bannerWidth; }

    // Seconds since the back-off clock's origin (one hour before the first use).
    static double BackOffClock();
    // The clock's origin taken again at the next use (tests that move the wall clock).
    static void ResetBackOffClock();

private:
    // One ordered list of units of a kind with its per-unit state and the SDK calls of
    // that kind; the floor unit is the last.
    struct Units {
        AdsMode kind;
        const char* startLoadCallback;
        bool (*ready)(const std::string& unit);
        void (*load)(const std::string& unit);
        void (*show)(const std::string& unit);
        std::any (MaxAdsManager::*custom)();
        std::vector<std::string> units{};
        std::vector<bool> requesting{};
        std::vector<int> noFillCount{};
        std::vector<double> noFillTime{};

        void Reset(const std::vector<std::string>& list);
        int IndexOf(const std::string& unit) const;
        bool IsFloor(std::size_t i) const { return i + 1 == units.size(); }
    };

    static bool Flag(const std::vector<bool>& v, std::size_t i) { return i < v.size() && v[i]; }
    static int At(const std::vector<int>& v, std::size_t i) { return i < v.size() ? v[i] : 0; }

    void OnSdkReady();
    void SubscribeRewarded();
    void SubscribeInterstitial();
    void SubscribeBanner();
    void SubscribeRevenue(Sdk::MaxAdEvents& events, AdsMode kind);
    bool CheckNoFill(const Units& list, std::size_t i) const;
    void StartLoad(Units& list, std::size_t i);
    bool RequestAll(Units& list);
    bool RequestOne(Units& list, const std::string& unit);
    static bool AnyReady(const Units& list);
    static bool ShowFirstReady(const Units& list);
    // After an ad of the list's kind closed: the floor (or an unlisted unit) reloads in
    // bulk, another unit alone.
    void ReloadAfterHide(Units& list, const std::string& unit);
    void OnLoaded(Units& list, const std::string& unit);
    void OnLoadFailed(Units& list, const std::string& unit, const Sdk::MaxErrorInfo& error);
    void OnRevenuePaid(AdsMode kind, const std::string& unit, const Sdk::MaxAdInfo& info);
    void LogImpression(const std::string& unit, const Sdk::MaxAdInfo& info);

    // An SDK event handler that runs f with copies of its arguments on the main
    // thread, during the next drain; nothing once the back end is gone.
    template <typename F>
    auto OnMain(F f) {
        return [queue = Queue(), f = std::move(f)](const auto&... args) {
            if (auto q = queue.lock())
                q->Post([f, args...] { f(args...); });
        };
    }

    bool _addBannerEvent = false;
    bool _addInterstitialEvent = false;
    bool _addRewardedVideoEvent = false;
    bool _addInitEvent = false;
    Units _rewardUnits{AdsMode::REWARDED_VIDEO,         "OnRewardedAdStartLoad",
                       &Sdk::MaxSdk::IsRewardedAdReady, &Sdk::MaxSdk::LoadRewardedAd,
                       &Sdk::MaxSdk::ShowRewardedAd,    &MaxAdsManager::RequestCustomAdReward};
    Units _interstitialUnits{
        AdsMode::INTERSTITIAL,          "OnInterstitialAdStartLoad",    &Sdk::MaxSdk::IsInterstitialReady,
        &Sdk::MaxSdk::LoadInterstitial, &Sdk::MaxSdk::ShowInterstitial, &MaxAdsManager::RequestCustomInterstitialAd};
    std::string _bannerAdUnitId;
    bool _isBannerLoaded = false;
    bool _isBannerRequesting = false;
    bool _isBannerShowing = false;
    BannerPosition _bannerPosition = BannerPosition::BottomCenter;
    float _bannerWidth = 0.0f;
    inline static const std::map<AdPosition, BannerPosition> _bannerPoss{
        {AdPosition::Top, BannerPosition::TopCenter},         {AdPosition::Bottom, BannerPosition::BottomCenter},
        {AdPosition::TopLeft, BannerPosition::TopLeft},       {AdPosition::TopRight, BannerPosition::TopRight},
        {AdPosition::BottomLeft, BannerPosition::BottomLeft}, {AdPosition::BottomRight, BannerPosition::BottomRight}};
};

} // namespace VelmoMax
