#pragma once

// The scripts' one entry to the ads: each kind of ad goes to the back end bound to
// it. Without a bound back end a bool operation gives false and any other does
// nothing. A bound back end that was destroyed counts as unbound.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "services/ads/BindUnit.h"
#include "services/ads/IVelmoAdsManager.h"

namespace Velmo::Ads::Base {

class VelmoAdsManager : public IVelmoAdsManager {
public:
    static VelmoAdsManager& Instance();
    // Bindings and flags back to their state at creation.
    static void Reset();

    // Replaces the routing of bindUnit; every manager ever bound keeps its place in
    // ClearAll.
    void BindManager(IVelmoAdsManager* managerBase, BindUnit bindUnit);
    static IVelmoAdsManager* GetManager(BindUnit bindUnit);

    void SetBannerSize(int x, int y) override;
    void SetBannerPosition(int x, int y) override;
    void ClearRewardedAdUnits() override;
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
    // Stored only; never forwarded.
    void SetGDPRConsent(bool consent) override { _isGDPRConsent = consent; }
    void SetCCPAConsent(bool consent) override { _isCCPAConsent = consent; }
    void SetScreenResolution(int width, int height) override;

    bool GDPRConsent() const { return _isGDPRConsent; }
    bool CCPAConsent() const { return _isCCPAConsent; }

private:
    // A bound manager; a scene object is watched by its id, so one destroyed since
    // reads as none.
    struct Bound {
        IVelmoAdsManager* manager = nullptr;
        std::int64_t objectId = 0;
        IVelmoAdsManager* Live() const;
    };
    IVelmoAdsManager* Get(BindUnit unit) const { return _managers[static_cast<int>(unit)].Live(); }

    std::array<Bound, 3> _managers{};
    std::vector<Bound> _managersList;
    bool _isGDPRConsent = true;
    bool _isCCPAConsent = true;
};

} // namespace Velmo::Ads::Base
