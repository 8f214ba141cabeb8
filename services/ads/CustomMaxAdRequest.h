#pragma once

// The MAX back end's load hook for Amazon publisher bidding: before MAX loads the
// floor interstitial or the banner, it asks Amazon for a bid, hands the answer (or
// the error) to MAX as a local extra parameter of the MAX unit, and then starts the
// MAX load itself. At most two interstitial bids are made in a process's life; every
// banner request makes a new bid. Rewarded ads load from MAX directly.
//
// Amazon answers on its own thread; the pending bids are guarded by a lock, and the
// MAX calls made from the answer are thread-safe SDK calls.

#include <any>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/sdk/AmazonAdRequest.h"
#include "services/ads/IVelmoAdCustomRequest.h"

class CustomMaxAdRequest : public Velmo::Ads::Base::IVelmoAdCustomRequest,
                           public std::enable_shared_from_this<CustomMaxAdRequest> {
public:
    using AdPosition = Velmo::Ads::Base::AdPosition;

    // Placeholders of the key's and slot ids' form; the scripts give the real ones to Init.
    static constexpr const char* PLACEHOLDER_APP_KEY = "00000000000000000000000000000000";
    static constexpr const char* PLACEHOLDER_SLOT_ID = "00000000-0000-0000-0000-000000000000";

    explicit CustomMaxAdRequest(std::string name = "Max") : _name(std::move(name)) {}

    // The instance registered under key; made (named key) on first use.
    static std::shared_ptr<CustomMaxAdRequest> GetInstance(const std::string& key);
    // Forgets every instance (tests).
    static void ResetInstances();

    std::string Name() const override { return _name; }
    void SetAutoRefresh(bool flag) { _autoRefresh = flag; }
    void Init(const std::string& appKey, const std::string& interstitialSlotId, const std::string& bannerSlotId,
              const std::string& bannerGroupName, const std::string& maxintAdid, const std::string& maxbaAdId,
              bool isTest);

    std::any RequestCustomAdReward() override { return {}; }
    // None (MAX loads the floor unit itself) once two bids were started or while one
    // is pending; else the started Amazon request.
    std::any RequestCustomInterstitialAd() override;
    // The started Amazon request; an earlier banner bid's fetch manager is destroyed.
    std::any RequestCustomBannerAd(AdPosition position) override;
    void CreateMaxBannerAd();
    void SetAutoRefreshAdBanner(bool autoRefresh);
    void OnRewardAdImpressionReady() override {}
    void OnInterstAdImpressionReady() override {}
    void OnBannerAdImpressionReady() override {}

    int LoadTimes() const;
    bool InterstitialBidPending() const;
    std::string maxInterstitialAdId() const;
    std::string maxBannerAdId() const;

private:
    void InterstitialBidDone(const char* key, std::any answer);
    void BannerBidDone(const char* key, std::any answer);

    mutable std::mutex _mutex;
    std::string _amazonApiKey = PLACEHOLDER_APP_KEY;
    std::string _amazonInterstitialId = PLACEHOLDER_SLOT_ID;
    std::string _amazonBannerId = PLACEHOLDER_SLOT_ID;
    std::string _maxInterstitialAdId;
    std::string _maxBannerAdId;
    bool _autoRefresh = false;
    std::string _slotGroupName = "defaultSlot";
    std::string _name;
    int loadTimes = 0;
    std::shared_ptr<Sdk::AmazonAdRequest> interstitialAdRequest;
    std::shared_ptr<Sdk::AmazonAdRequest> bannerAdRequest;
};
