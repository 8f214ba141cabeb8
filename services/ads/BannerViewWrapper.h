#pragma once

// The current banner: its unit and the SDK's banner view.

#include <memory>
#include <string>

#include "platform/sdk/BannerView.h"

namespace Velmo::AdMob {

struct BannerViewWrapper {
    BannerViewWrapper(std::string adId, std::shared_ptr<Sdk::BannerView> bAd)
        : Ad(std::move(bAd)), UnitID(std::move(adId)) {}

    std::shared_ptr<Sdk::BannerView> Ad;
    std::string UnitID;
    bool IsRequesting = false;
};

} // namespace Velmo::AdMob
