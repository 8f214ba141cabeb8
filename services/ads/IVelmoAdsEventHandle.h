/*
 * Lets native code follow an ad from the start of its load through showing, click, reward and
 * payment. A back end calls these methods as its SDK reports events, and passes the kind,
 * integration and ad unit with each call, so one object can serve several kinds of ad and tell
 * them apart.
 */
#pragma once

// Hears every ad event of a back end, called directly (not through the script queue).
// value in OnAdPaid is the revenue as a whole number of 1/valueK currency units.

#include <cstdint>
#include <string>

#include "services/ads/AdsMode.h"
#include "services/ads/IntegrationType.h"

namespace Velmo::Ads::Base {

class IVelmoAdsEventHandle {
public:
    virtual ~IVelmoAdsEventHandle() = default;

    virtual void OnAdStartToLoad(AdsMode adType, IntegrationType integrationType, const std::string& adUnit) = 0;
    virtual void OnAdLoaded(AdsMode adType, IntegrationType integrationType, const std::string& adUnit,
                            const std::string& adapter) = 0;
    virtual void OnAdFailedToLoad(AdsMode adType, IntegrationType integrationType, const std::string& adUnit,
                                  const std::string& msg, const std::string& error, int code) = 0;
    // adapter can be empty: the Max back end reports a shown banner from ShowBanner, where no
    // network name is at hand.
    virtual void OnAdOpening(AdsMode adType, IntegrationType integrationType, const std::string& adUnit,
                             const std::string& adapter) = 0;
    virtual void OnAdFailedToShow(AdsMode adType, IntegrationType integrationType, const std::string& adUnit,
                                  const std::string& msg, const std::string& error, int code) = 0;
    virtual void OnAdClosed(AdsMode adType, IntegrationType integrationType, const std::string& adUnit) = 0;
    virtual void OnAdClicked(AdsMode adType, IntegrationType integrationType, const std::string& adUnit) = 0;
    // Divide value by valueK to get the amount: 62 with a valueK of 1000 is 0.062 of currency. The
    // Max back end passes a simplified adapter name here.
    virtual void OnAdPaid(AdsMode adType, IntegrationType integrationType, const std::string& adUnit,
                          const std::string& adapter, std::int64_t value, const std::string& currency,
                          const std::string& precision, int valueK) = 0;
    virtual void OnEarnReward(AdsMode adType, IntegrationType integrationType, const std::string& adUnit,
                              const std::string& adapter, const std::string& type, double amount) = 0;
};

} // namespace Velmo::Ads::Base
