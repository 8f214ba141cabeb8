#pragma once

// The mobile ads SDK's request configuration: tags applied to every request.

#include <optional>
#include <string>
#include <vector>

namespace Sdk {

struct AdRequestConfiguration {
    // none: the SDK's default ("unspecified" is a value of its own).
    std::optional<bool> publisherFirstPartyIdEnabled;
    std::optional<std::string> maxAdContentRating;
    std::optional<int> tagForChildDirectedTreatment;
    std::optional<int> tagForUnderAgeOfConsent;
    std::vector<std::string> testDeviceIds;

    static constexpr const char* RATING_UNSPECIFIED = "";
    static constexpr int TAG_UNSPECIFIED = -1;
};

} // namespace Sdk
