#pragma once

// What the Usercentrics SDK reports when it is ready: whether consent should be
// collected, the consents, and the geolocation rule set when one applies.

#include <optional>
#include <vector>

#include "platform/sdk/UsercentricsServiceConsent.h"

namespace Sdk {

struct UsercentricsReadyStatus {
    struct GeolocationRuleset {
        bool bannerRequiredAtLocation = false;
    };

    bool shouldCollectConsent = false;
    std::vector<UsercentricsServiceConsent> consents;
    std::optional<GeolocationRuleset> geolocationRuleset;
};

} // namespace Sdk
