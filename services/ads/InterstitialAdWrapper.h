#pragma once

// The current interstitial: its unit and the loaded ad (none while loading).

#include <memory>
#include <string>

#include "platform/sdk/FullScreenAd.h"

namespace Velmo::AdMob {

struct InterstitialAdWrapper {
    InterstitialAdWrapper(std::string adId, std::shared_ptr<Sdk::FullScreenAd> iAd)
        : Ad(std::move(iAd)), UnitID(std::move(adId)) {}

    std::shared_ptr<Sdk::FullScreenAd> Ad;
    std::string UnitID;
    bool IsRequesting = false;

    bool CanShow() const { return Ad && Ad->CanShowAd(); }
};

} // namespace Velmo::AdMob
