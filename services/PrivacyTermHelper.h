#pragma once

// The provider-independent consent layer's start-up part: which provider was used
// last (reset of the other one when it changes), the Usercentrics launch (once per
// process) and the stored requirement status per provider.

#include <string>

class PrivacyTermHelper {
public:
    inline static int ConsentTypeCMP = 1;
    inline static int ConsentTypeUsercentrics = 2;
    static constexpr const char* PrivacyConsentTypeKey = "Privacy_Consent_Type_Voru";
    static constexpr const char* PrivacyUsercentericsConsentKey = "Privacy_Usercentrics_Consent_Voru";
    inline static int DefaultConsentType = 1;
    inline static bool IsConsentInitCompleted = false;
    inline static bool IsConsentInitFailed = false;
    inline static bool IsUsercentricsLaunched = false;
    static constexpr const char* RequirementStatusCMPKey = "Privacy_Consent_Status_CMP";
    static constexpr const char* RequirementStatusUCKey = "Privacy_Consent_Status_UC";

    static int GetSavedConsentType();
    static void CheckNeedClearConsent(int newConsentType);
    static void LaunchUsercentrics();
    static void UpdateRequirementStatus(int cType);

    static void Reset();
};
