#pragma once

// The provider-independent consent layer: which provider was used last (reset of the
// other one when it changes), the Usercentrics launch (once per process), the
// Usercentrics consents (in memory and stored), the stored requirement status per
// provider, the personalised-ads decision, the privacy options form, and the two
// calls into the scripts ("AdsManager.OnPrivacyOptionsFormResult",
// "AdsManager.OnUserCentricsInitFailed").
//
// The consent SDKs call back on their own threads: the consents are copied into
// memory there (under a lock); storing them, the requirement-status update and the
// script calls run on the main thread.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Task.h"
#include "platform/sdk/UsercentricsServiceConsent.h"

class PrivacyTermHelper {
public:
    using Consents = std::vector<Sdk::UsercentricsServiceConsent>;

    inline static int ConsentTypeCMP = 1;
    inline static int ConsentTypeUsercentrics = 2;
    static constexpr const char* PrivacyConsentTypeKey = "Privacy_Consent_Type_Voru";
    static constexpr const char* PrivacyUsercentericsConsentKey = "Privacy_Usercentrics_Consent_Voru";
    inline static int DefaultConsentType = 1;
    inline static bool IsConsentInitCompleted = false;
    inline static bool IsConsentInitFailed = false;
    inline static bool IsUsercentricsLaunched = false;
    // Templates whose refusal forbids personalised ads.
    static std::vector<std::string>& UCTempleteIds();
    static constexpr const char* RequirementStatusCMPKey = "Privacy_Consent_Status_CMP";
    static constexpr const char* RequirementStatusUCKey = "Privacy_Consent_Status_UC";

    static int GetSavedConsentType();
    static void CheckNeedClearConsent(int newConsentType);
    static void LaunchUsercentrics();
    static void SaveUCConsents(const Consents& consents);
    static bool CheckHasUCConsents();
    static bool CheckHasUCTemplateConsent(const std::string& templateId);
    static void UpdateRequirementStatus(int cType);
    static bool GetSavedPrivacyRequirementStatus(bool needCMP);
    static bool GetPrivacyOptionsRequirementStatus();
    static bool CanShowPersonalizedAds();
    static void ShowPrivacyOptionsForm(std::function<void()> callback);
    // callback runs on the main thread once the form is done, whatever happened.
    static Engine::Task<void> ShowPrivacyOptionsFormAsync(int savedType, std::function<void()> callback);

    // The consents in memory (none before a consent change or a read of the stored ones).
    static std::optional<Consents> UsercentricsServiceConsents();
    // The stored consents' text as its record (none when it is no such record).
    static std::optional<Consents> ParseStoredConsents(const std::string& text);
    static std::string StoredConsentsText(const Consents& consents);

    static void Reset();

private:
    static void SetConsents(std::optional<Consents> consents);
    static void OnUserCentricsInitFailed();
};
