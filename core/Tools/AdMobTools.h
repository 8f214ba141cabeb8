#pragma once

// Consent for the ad mediation adapters.

struct AdMobTools {
    // Sets "gdpr.consent" and "privacy.consent" to true on the adapter of the
    // engine maker's ad network.
    static void InitAdaptersConsent();
};
