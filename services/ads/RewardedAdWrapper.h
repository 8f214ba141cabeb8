#pragma once

// One rewarded load slot: the unit, the loaded ad (none while loading or after a
// failure) and the adapter that filled it.

#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/FullScreenAd.h"

namespace Velmo::AdMob {

struct RewardedAdWrapper {
    RewardedAdWrapper(std::string adId, std::shared_ptr<Sdk::FullScreenAd> rAd, int index)
        : Ad(std::move(rAd)), UnitID(std::move(adId)), Index(index) {}

    std::shared_ptr<Sdk::FullScreenAd> Ad;
    std::string UnitID;
    bool IsRequesting = false;
    int Index;
    std::string AdapterName;
    std::optional<std::string> InstanceName;

    bool CanShow() const { return Ad && Ad->CanShowAd(); }
};

} // namespace Velmo::AdMob
