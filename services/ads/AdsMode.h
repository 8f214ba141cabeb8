#pragma once

// The kinds of ad, as bit flags (LoadOnInit combines them).

namespace Velmo::Ads::Base {

enum class AdsMode : int { NONE = 0, BANNER = 1, INTERSTITIAL = 2, REWARDED_VIDEO = 4 };

constexpr bool HasMode(AdsMode set, AdsMode kind) {
    return (static_cast<int>(set) & static_cast<int>(kind)) != 0;
}

constexpr AdsMode operator|(AdsMode a, AdsMode b) {
    return static_cast<AdsMode>(static_cast<int>(a) | static_cast<int>(b));
}

} // namespace Velmo::Ads::Base
