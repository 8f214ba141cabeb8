/*
 * Pushes the current consent answers into the ad SDKs in one pass and stores nothing, so a later
 * change of consent gets through from here only by another call.
 */
#include "services/ads/VelmoAdsTools.h"

#include "platform/sdk/AdapterConsentSdk.h"
#include "services/FacebookManager.h"
#include "services/PrivacyTermHelper.h"
#include "services/UsercentricsTempleteIds.h"

namespace Velmo::Ads::Base {

void VelmoAdsTools::InitAdaptersConsent(bool enableConsent) {
    const bool known = PrivacyTermHelper::CheckHasUCConsents();
    // Runs before the enableConsent check, so ad tracking is updated even when the adapters are
    // left alone.
    Velmo::FBSdk::FacebookManager::SetAdTrackingEnabled(
        known ? PrivacyTermHelper::CheckHasUCTemplateConsent(UsercentricsTempleteIds::FacebookSdk) : true);
    if (!enableConsent)
        return;
    // With known false the template lookup is skipped and the result is true; a known refusal
    // gives false.
    const bool engineAds =
        !known || PrivacyTermHelper::CheckHasUCTemplateConsent(UsercentricsTempleteIds::EngineVendorAds);
    const bool fyber = !known || PrivacyTermHelper::CheckHasUCTemplateConsent(UsercentricsTempleteIds::Fyber);
    Sdk::AdapterConsentSdk::SetEngineAdsConsentMetaData("gdpr.consent", engineAds);
    Sdk::AdapterConsentSdk::SetEngineAdsConsentMetaData("privacy.consent", true);
    Sdk::AdapterConsentSdk::SetDTExchangeCCPAString("1");
    Sdk::AdapterConsentSdk::SetDTExchangeGdprConsent(fyber);
    // Follows the flag above: a refusal sends false and "0".
    Sdk::AdapterConsentSdk::SetDTExchangeGdprConsentString(fyber ? "1" : "0");
}

} // namespace Velmo::Ads::Base
