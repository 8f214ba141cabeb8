#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/ConsentSdk.h"
#include "services/PrivacyTermHelper.h"
#include "services/UMPUtils.h"

int PrivacyTermHelper::GetSavedConsentType() {
    return Engine::PlayerPrefs::GetInt(PrivacyConsentTypeKey, DefaultConsentType);
}

void PrivacyTermHelper::CheckNeedClearConsent(int newConsentType) {
    const int saved = GetSavedConsentType();
    if (saved == newConsentType)
        return;
    if (saved == ConsentTypeCMP)
        UMPUtils::UmpReset();
    else if (saved == ConsentTypeUsercentrics)
        Engine::Debug::LogWarning("[UserCentrics] 新版本没有重置方法！");
    Engine::PlayerPrefs::SetInt(PrivacyConsentTypeKey, newConsentType);
    Engine::PlayerPrefs::Save();
}

void PrivacyTermHelper::LaunchUsercentrics() {
    if (IsUsercentricsLaunched)
        return;
    IsConsentInitCompleted = false;
    IsConsentInitFailed = false;
    IsUsercentricsLaunched = true;
    Sdk::ConsentSdk::UsercentricsInitialize();
}

void PrivacyTermHelper::UpdateRequirementStatus(int cType) {
    IsConsentInitCompleted = true;
    IsConsentInitFailed = false;
    if (cType == ConsentTypeCMP)
        Engine::PlayerPrefs::SetInt(RequirementStatusCMPKey, UMPUtils::GetPrivacyOptionsRequirementStatus() ? 1 : 0);
    else if (cType == ConsentTypeUsercentrics)
        Engine::PlayerPrefs::SetInt(RequirementStatusUCKey, 0);
    Engine::PlayerPrefs::Save();
}

void PrivacyTermHelper::Reset() {
    DefaultConsentType = 1;
    IsConsentInitCompleted = false;
    IsConsentInitFailed = false;
    IsUsercentricsLaunched = false;
}

void UMPUtils::UmpLaunch(std::function<void(bool)> done) {
    Sdk::ConsentSdk::UmpRequestUpdateAndShowForm([done = std::move(done)](const std::string& error) {
        if (!error.empty())
            Engine::Debug::LogError("[UMP] " + error);
        if (done)
            done(error.empty());
    });
}

bool UMPUtils::GetPrivacyOptionsRequirementStatus() {
    return Sdk::ConsentSdk::UmpPrivacyOptionsRequired();
}

void UMPUtils::UmpReset() {
    Sdk::ConsentSdk::UmpReset();
}
