#pragma once

// The facade's routing slots: which back end serves each kind of ad.

namespace Velmo::Ads::Base {

enum class BindUnit : int { BANNER = 0, INTERSTITIAL = 1, REWARDED_VIDEO = 2 };

} // namespace Velmo::Ads::Base
