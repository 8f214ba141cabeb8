#pragma once

// The mediation integration that served an ad. IronSource has no back end; the value
// is only carried through.

namespace Velmo::Ads::Base {

enum class IntegrationType : int { AdMob = 0, IronSource = 1, Max = 2 };

} // namespace Velmo::Ads::Base
