#pragma once

// Hands the Usercentrics consents to the Facebook SDK (ad tracking) and, when asked,
// to two mediation adapters: the engine maker's ad network and DT Exchange. Without
// Usercentrics consents everything is allowed.

namespace Velmo::Ads::Base {

struct VelmoAdsTools {
    static void InitAdaptersConsent(bool enableConsent);
};

} // namespace Velmo::Ads::Base
