#pragma once

// Where a banner sits on the screen; the ad SDK numbers its positions the same way.

namespace Velmo::Ads::Base {

enum class AdPosition : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

} // namespace Velmo::Ads::Base
