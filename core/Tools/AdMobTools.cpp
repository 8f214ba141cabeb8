#include "core/Tools/AdMobTools.h"

#include "platform/sdk/AdapterMetadata.h"

void AdMobTools::InitAdaptersConsent() {
    Sdk::AdapterMetadata::SetValue(Sdk::AdapterMetadata::ENGINE_AD_NETWORK, "gdpr.consent", "true");
    Sdk::AdapterMetadata::SetValue(Sdk::AdapterMetadata::ENGINE_AD_NETWORK, "privacy.consent", "true");
}
