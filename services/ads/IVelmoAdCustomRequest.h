#pragma once

// A hook that can take over or shape a load: a back end asks it before loading. A
// null answer means the back end loads as usual; anything else the back end
// interprets (the AdMob back end takes an ad request).

#include <any>
#include <string>

#include "services/ads/AdPosition.h"

namespace Velmo::Ads::Base {

class IVelmoAdCustomRequest {
public:
    virtual ~IVelmoAdCustomRequest() = default;

    virtual std::string Name() const = 0;
    virtual std::any RequestCustomAdReward() = 0;
    virtual std::any RequestCustomInterstitialAd() = 0;
    virtual std::any RequestCustomBannerAd(AdPosition position) = 0;
    virtual void OnRewardAdImpressionReady() = 0;
    virtual void OnInterstAdImpressionReady() = 0;
    virtual void OnBannerAdImpressionReady() = 0;
};

} // namespace Velmo::Ads::Base
