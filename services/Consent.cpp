/*
 * Gathers the player's privacy consent from one of two providers and answers whether ads may be
 * personalized. PrivacyTermHelper reads the saved consent type and routes each question to
 * UMPUtils or UserCentricsHelper. A Usercentrics launch ends in ApplyConsent, which calls the
 * registered callback: the choices go into memory at once, then the main thread saves them,
 * updates the requirement status and tells the ad script. Memory and callback each have their own
 * mutex, because SDK answers can arrive on other threads. UMPUtils also keeps a bit history of ad
 * load results in PlayerPrefs.
 */
#include <mutex>

#include "core/Lua/LuaStateManager.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Workers.h"
#include "platform/lua/LuaFunction.h"
#include "platform/native/UmpTools.h"
#include "platform/sdk/ConsentSdk.h"
#include "services/PrivacyTermHelper.h"
#include "services/UMPUtils.h"
#include "services/UserCentricsHelper.h"
#include "services/UsercentricsTempleteIds.h"

namespace {

// The consent SDKs answer on their own threads; the rest runs on the main thread.
void OnMainThread(std::function<void()> action) {
    Engine::Workers::HandBack(std::move(action));
}

// A script function without arguments; skipped without a script host or function. A
// failing script is logged, not passed on to the consent flow.
void CallScript(const char* fullPath) {
    Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
    if (!host)
        return;
    try {
        if (auto f = host->GetGameLuaFunction(fullPath))
            f->Call();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[Privacy] ") + fullPath + ": " + e.what());
    }
}

// A platform flow that calls back with its result (any thread), as a task that
// completes on the main thread.
Engine::Task<bool> AsTask(void (*start)(std::function<void(bool)>)) {
    // The callbacks hold copies of the source, which must share one task for the result to reach
    // the awaiting code. TrySetResult lets a flow call back twice without a second completion
    // failing. A flow that never calls back leaves the task waiting.
    Engine::TaskCompletionSource<bool> source;
    start([source](bool ok) { OnMainThread([source, ok] { source.TrySetResult(ok); }); });
    return source.GetTask();
}

std::mutex& ConsentsMutex() {
    // Allocated once and never deleted, so an SDK thread can still lock it while static objects
    // are being destroyed at exit.
    static auto* m = new std::mutex();
    return *m;
}
std::optional<PrivacyTermHelper::Consents>& ConsentsInMemory() {
    static auto* c = new std::optional<PrivacyTermHelper::Consents>();
    return *c;
}

std::vector<std::string> BuiltInTemplateIds() {
    using T = UsercentricsTempleteIds;
    return {T::Admob,
            T::EngineVendorAds,
            T::Smaato,
            T::Pangle,
            T::Mintegral,
            T::IronSource,
            T::InMobi,
            T::GoogleAds,
            T::Fyber,
            T::FacebookAudience,
            T::Chartboost,
            T::Applovin,
            T::AmazonPublisherService,
            T::PubMatic};
}

} // namespace

// The provider-independent layer.

std::vector<std::string>& PrivacyTermHelper::UCTempleteIds() {
    // Callers get the live list and may edit it; CanShowPersonalizedAds reads it on each call, and
    // Reset puts the built-in ids back.
    static auto* ids = new std::vector<std::string>(BuiltInTemplateIds());
    return *ids;
}

int PrivacyTermHelper::GetSavedConsentType() {
    return Engine::PlayerPrefs::GetInt(PrivacyConsentTypeKey, DefaultConsentType);
}

// Switches the saved provider. The old provider's reset is called before the new type is stored,
// because the saved type is what tells which one to reset. With nothing saved, the default stands
// in as the old type: default 1 and new type 1 return early and write nothing.
void PrivacyTermHelper::CheckNeedClearConsent(int newConsentType) {
    const int saved = GetSavedConsentType();
    if (saved == newConsentType)
        return;
    if (saved == ConsentTypeCMP)
        UMPUtils::UmpReset();
    else if (saved == ConsentTypeUsercentrics)
        UserCentricsHelper::Reset();
    Engine::PlayerPrefs::SetInt(PrivacyConsentTypeKey, newConsentType);
    Engine::PlayerPrefs::Save();
}

void PrivacyTermHelper::LaunchUsercentrics() {
    // One launch until Reset clears the flag; a launch that failed also keeps it set.
    if (IsUsercentricsLaunched)
        return;
    // The flags are settled before LaunchAsync, so an answer that comes quickly is not overwritten
    // by them.
    IsConsentInitCompleted = false;
    IsConsentInitFailed = false;
    IsUsercentricsLaunched = true;
    UserCentricsHelper::LaunchAsync(
        [](const Consents& consents) {
            // Stored right on the answering thread, so ad checks see the new choices without
            // waiting for the main thread. PlayerPrefs and the script call wait for the main
            // thread, and the choices are saved before the script hears of them.
            SetConsents(consents);
            OnMainThread([consents] {
                SaveUCConsents(consents);
                UpdateRequirementStatus(ConsentTypeUsercentrics);
            });
        },
        [](const std::string&) { OnMainThread([] { OnUserCentricsInitFailed(); }); });
}

void PrivacyTermHelper::OnUserCentricsInitFailed() {
    IsConsentInitFailed = true;
    CallScript("AdsManager.OnUserCentricsInitFailed");
}

// Writes the form ParseStoredConsents reads back: an object whose "consents" array holds entries
// such as {"templateId":"a","status":true}. The "shouldCollectConsent" member is a constant that
// the parser ignores.
std::string PrivacyTermHelper::StoredConsentsText(const Consents& consents) {
    Engine::Json list = Engine::Json::array();
    for (const auto& c : consents)
        list.push_back(Engine::Json{{"templateId", c.templateId}, {"status", c.status}});
    Engine::Json status = Engine::Json::object();
    status["shouldCollectConsent"] = false;
    status["consents"] = std::move(list);
    return Engine::JsonUtil::Dump(status);
}

// All or nothing: a single malformed entry refuses the whole text, so a damaged record is never
// taken for a shorter list of choices. An empty array is valid and gives an empty list, which is
// not the same as no value. Parse errors end in the catch and give no value too.
std::optional<PrivacyTermHelper::Consents> PrivacyTermHelper::ParseStoredConsents(const std::string& text) {
    try {
        const Engine::Json status = Engine::JsonUtil::Parse(text, "stored consents");
        if (!status.is_object())
            return std::nullopt;
        auto list = status.find("consents");
        if (list == status.end() || !list->is_array())
            return std::nullopt;
        Consents consents;
        for (const auto& c : *list) {
            if (!c.is_object())
                return std::nullopt;
            auto id = c.find("templateId");
            auto st = c.find("status");
            // Each iterator is compared with end before it is dereferenced, and the type is
            // checked before the conversion, so the order of these tests matters.
            if (id == c.end() || !id->is_string() || st == c.end() || !st->is_boolean())
                return std::nullopt;
            consents.push_back({id->get<std::string>(), st->get<bool>()});
        }
        return consents;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void PrivacyTermHelper::SaveUCConsents(const Consents& consents) {
    Engine::PlayerPrefs::SetString(PrivacyUsercentericsConsentKey, StoredConsentsText(consents));
    Engine::PlayerPrefs::Save();
}

// No value means the choices are unknown; an empty list means an answer with no entries.
void PrivacyTermHelper::SetConsents(std::optional<Consents> consents) {
    std::lock_guard lock(ConsentsMutex());
    ConsentsInMemory() = std::move(consents);
}

std::optional<PrivacyTermHelper::Consents> PrivacyTermHelper::UsercentricsServiceConsents() {
    std::lock_guard lock(ConsentsMutex());
    // Returns a copy made under the lock, so callers can walk the list while an SDK thread
    // replaces it.
    return ConsentsInMemory();
}

// More than a query: when memory is empty it loads the stored choices into it, and
// CheckHasUCTemplateConsent and CanShowPersonalizedAds look only at memory. Call it first when the
// choices of an earlier run should count.
bool PrivacyTermHelper::CheckHasUCConsents() {
    if (UsercentricsServiceConsents())
        return true;
    const std::string stored = Engine::PlayerPrefs::GetString(PrivacyUsercentericsConsentKey, "");
    if (stored.empty())
        return false;
    std::optional<Consents> consents = ParseStoredConsents(stored);
    if (!consents)
        return false;
    SetConsents(std::move(consents));
    return true;
}

// Only an explicit refusal gives false. Unknown choices and a template missing from the list both
// count as consent, and the first entry with the id decides.
bool PrivacyTermHelper::CheckHasUCTemplateConsent(const std::string& templateId) {
    const std::optional<Consents> consents = UsercentricsServiceConsents();
    if (!consents)
        return true;
    for (const auto& c : *consents)
        if (c.templateId == templateId)
            return c.status;
    return true;
}

// Flags and saved status are written before the script is called, so the script finds the final
// state. A type that is neither provider stores no status, but still marks the set-up as completed
// and calls the script.
void PrivacyTermHelper::UpdateRequirementStatus(int cType) {
    IsConsentInitCompleted = true;
    IsConsentInitFailed = false;
    if (cType == ConsentTypeCMP)
        Engine::PlayerPrefs::SetInt(RequirementStatusCMPKey, UMPUtils::GetPrivacyOptionsRequirementStatus() ? 1 : 0);
    else if (cType == ConsentTypeUsercentrics)
        Engine::PlayerPrefs::SetInt(RequirementStatusUCKey, UserCentricsHelper::GetBannerRequiredAtLocation() ? 1 : 0);
    Engine::PlayerPrefs::Save();
    CallScript("AdsManager.OnPrivacyOptionsFormResult");
}

// Answers from the status UpdateRequirementStatus last stored, so it needs no provider to be
// running, while GetPrivacyOptionsRequirementStatus asks the provider itself. Anything but a
// stored 1 is false, and so is a saved CMP type when needCMP is false.
bool PrivacyTermHelper::GetSavedPrivacyRequirementStatus(bool needCMP) {
    const int saved = GetSavedConsentType();
    if (needCMP && saved == ConsentTypeCMP)
        return Engine::PlayerPrefs::GetInt(RequirementStatusCMPKey) == 1;
    if (saved == ConsentTypeUsercentrics)
        return Engine::PlayerPrefs::GetInt(RequirementStatusUCKey) == 1;
    return false;
}

bool PrivacyTermHelper::GetPrivacyOptionsRequirementStatus() {
    const int saved = GetSavedConsentType();
    if (saved == ConsentTypeCMP)
        return UMPUtils::GetPrivacyOptionsRequirementStatus();
    if (saved == ConsentTypeUsercentrics)
        return UserCentricsHelper::GetBannerRequiredAtLocation();
    return false;
}

bool PrivacyTermHelper::CanShowPersonalizedAds() {
    const int saved = GetSavedConsentType();
    if (saved == ConsentTypeCMP)
        return UMPUtils::CanShowPersonalizedAds();
    if (saved != ConsentTypeUsercentrics)
        return false;
    const std::optional<Consents> consents = UsercentricsServiceConsents();
    if (!consents)
        return true;
    // One refused template from this list is enough to turn personalized ads off. A refusal of a
    // template outside the list changes nothing, so a list of only such refusals still ends in
    // true.
    const auto& refusing = UCTempleteIds();
    for (const auto& c : *consents)
        if (!c.status && std::find(refusing.begin(), refusing.end(), c.templateId) != refusing.end())
            return false;
    return true;
}

void PrivacyTermHelper::ShowPrivacyOptionsForm(std::function<void()> callback) {
    ShowPrivacyOptionsFormAsync(GetSavedConsentType(), std::move(callback)).Forget();
}

// The saved type is passed in, so a change of it while the form is open does not affect this run.
// The CMP form is awaited and its result ignored; the Usercentrics banner is not awaited, so the
// callback does not mean that it was closed. With any other type nothing is shown, yet the
// callback still runs.
Engine::Task<void> PrivacyTermHelper::ShowPrivacyOptionsFormAsync(int savedType, std::function<void()> callback) {
    if (savedType == ConsentTypeCMP) {
        Engine::Task<bool> form = UMPUtils::ShowPrivacyOptionsFormAsync();
        co_await form;
    } else if (savedType == ConsentTypeUsercentrics) {
        UserCentricsHelper::ShowBanner();
    }
    if (callback)
        OnMainThread(std::move(callback));
}

// Puts back the in-memory state only. The saved consent type, stored choices and requirement
// statuses in PlayerPrefs survive, so CheckHasUCConsents can load the choices again.
void PrivacyTermHelper::Reset() {
    DefaultConsentType = 1;
    IsConsentInitCompleted = false;
    IsConsentInitFailed = false;
    IsUsercentricsLaunched = false;
    UCTempleteIds() = BuiltInTemplateIds();
    SetConsents(std::nullopt);
    UserCentricsHelper::Clear();
}

// The user messaging platform.

void UMPUtils::UmpLaunch(std::function<void(bool)> done) {
    // An empty error text means success, which becomes true for the caller. The callback runs on
    // whatever thread the SDK answers on; UmpLaunchAsync brings the result to the main thread.
    Sdk::ConsentSdk::UmpRequestUpdateAndShowForm([done = std::move(done)](const std::string& error) {
        if (!error.empty())
            Engine::Debug::LogError("[UMP] " + error);
        if (done)
            done(error.empty());
    });
}

Engine::Task<bool> UMPUtils::UmpLaunchAsync() {
    return AsTask(&UmpLaunch);
}

bool UMPUtils::GetPrivacyOptionsRequirementStatus() {
    return Sdk::ConsentSdk::UmpPrivacyOptionsRequired();
}

bool UMPUtils::CanShowAdsFromNative() {
    // Both sources must agree; the native check is not reached when the SDK says no.
    return Sdk::ConsentSdk::UmpCanRequestAds() && Native::UmpTools::canShowAds();
}

bool UMPUtils::CanShowPersonalizedAds() {
    return Sdk::ConsentSdk::UmpCanRequestAds() && Native::UmpTools::canShowPersonalizedAds();
}

void UMPUtils::ShowPrivacyOptionsForm(std::function<void(bool)> callback) {
    // When no form is required the callback gets false at once, inside this call, so false means
    // either not needed or failed.
    if (!GetPrivacyOptionsRequirementStatus()) {
        if (callback)
            callback(false);
        return;
    }
    Sdk::ConsentSdk::UmpShowPrivacyOptionsForm([callback = std::move(callback)](const std::string& error) {
        if (!error.empty())
            Engine::Debug::LogError("[UMP] " + error);
        if (callback)
            callback(error.empty());
    });
}

Engine::Task<bool> UMPUtils::ShowPrivacyOptionsFormAsync() {
    return AsTask(&ShowPrivacyOptionsForm);
}

void UMPUtils::UmpReset() {
    Sdk::ConsentSdk::UmpReset();
}

void UMPUtils::RecordLoadAdStatus(bool success) {
    // The history is a 32-bit register with the newest result in bit 0, 1 for success. Binary 101
    // followed by a failure becomes 1010, and the oldest result falls off the top. The unsigned
    // type keeps the shift clear of the sign bit.
    const auto old = static_cast<std::uint32_t>(Engine::PlayerPrefs::GetInt(AdsLoadStatusKey));
    const std::uint32_t status = (old << 1) | (success ? 1u : 0u);
    Engine::PlayerPrefs::SetInt(AdsLoadStatusKey, static_cast<int>(status));
    // Needed beside the bits, because a zero bit alone could be a failure or a load that never
    // happened.
    const int count = Engine::PlayerPrefs::GetInt(AdsLoadCountKey);
    // Held at the int range: the count only caps the history once past 32.
    Engine::PlayerPrefs::SetInt(AdsLoadCountKey, count == INT32_MAX ? count : count + 1);
}

int UMPUtils::GetAdStatus() {
    return Engine::PlayerPrefs::GetInt(AdsLoadStatusKey);
}

int UMPUtils::GetAdRecordCount(bool realCount) {
    const int count = Engine::PlayerPrefs::GetInt(AdsLoadCountKey);
    return realCount ? count : std::min(count, 32);
}

// Walks from the newest result back. With status binary 0100, a count of 5 and 4 results asked
// for, bits 0, 1 and 3 are failures: the answer is 3, or 2 with inARow, which stops at the success
// in bit 2. The record count is capped at 32, so the shift stays within the word; a zero or
// negative request gives 0.
int UMPUtils::GetAdsFailedLoadCount(int totalRecentNumber, bool inARow) {
    const int n = std::min(totalRecentNumber, GetAdRecordCount(false));
    const auto status = static_cast<std::uint32_t>(GetAdStatus());
    int failed = 0;
    for (int i = 0; i < n; ++i) {
        if ((status >> i) & 1u) {
            if (inARow)
                break;
            continue;
        }
        ++failed;
    }
    return failed;
}

void UMPUtils::ClearAdRecord() {
    Engine::PlayerPrefs::SetInt(AdsLoadStatusKey, 0);
    Engine::PlayerPrefs::SetInt(AdsLoadCountKey, 0);
}

// Usercentrics.

namespace {
std::mutex& ConsentChangedMutex() {
    static auto* m = new std::mutex();
    return *m;
}
std::function<void(const UserCentricsHelper::Consents&)>& OnConsentChanged() {
    static auto* f = new std::function<void(const UserCentricsHelper::Consents&)>();
    return *f;
}
std::int64_t Now100ns() {
    // Milliseconds turned into units of 100 ns: 5 ms becomes 50000. The precision stays at a
    // millisecond.
    return Engine::DateTime::UnixTimeMilliseconds() * 10000;
}
} // namespace

void UserCentricsHelper::LaunchAsync(std::function<void(const Consents&)> onConsentChanged,
                                     std::function<void(const std::string&)> onInitializeError) {
    const std::int64_t start = Now100ns();
    {
        std::lock_guard lock(ConsentChangedMutex());
        // Registered before the SDK starts, so the first answer already finds its receiver. There
        // is one slot: a later launch replaces the callback.
        OnConsentChanged() = std::move(onConsentChanged);
    }
    if (!Engine::GameObject::Find("Usercentrics")) {
        Engine::Debug::LogError("[UserCentrics] the scene has no \"Usercentrics\" object: the launch stops");
        return;
    }
    // Options are changed only when the SDK has some, and before it is initialized.
    if (Sdk::ConsentSdk::UsercentricsHasOptions())
        Sdk::ConsentSdk::UsercentricsSetOptions(false, true);
    Sdk::ConsentSdk::UsercentricsInitialize(
        [start](const std::optional<Sdk::UsercentricsReadyStatus>& status) {
            if (!status) {
                Engine::Debug::LogError("[UserCentrics] 初始化完成但是status为空！");
                return;
            }
            _launchCostTime = Now100ns() - start;
            // Without a ruleset in the answer, the flag keeps the value it had.
            if (status->geolocationRuleset)
                _bannerRequiredAtLocation = status->geolocationRuleset->bannerRequiredAtLocation;
            // The player is asked only where a banner is required and a choice is still to be
            // collected. Otherwise the choices in the status are applied directly, so both paths
            // end in ApplyConsent.
            if (_bannerRequiredAtLocation && status->shouldCollectConsent)
                ShowFirstBanner();
            else
                ApplyConsent(status->consents);
        },
        [onInitializeError = std::move(onInitializeError)](const std::string& error) {
            Engine::Debug::LogError("[UserCentrics] 初始化失败:" + error);
            if (onInitializeError)
                onInitializeError(error);
        });
}

void UserCentricsHelper::ShowFirstBanner() {
    try {
        Sdk::ConsentSdk::UsercentricsShowFirstLayer([](const std::optional<Consents>& consents) {
            if (consents)
                ApplyConsent(*consents);
            else
                Engine::Debug::LogError("[UserCentrics] response is null!");
        });
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[UserCentrics] ShowFirstLayer error:") + e.what());
    }
}

UserCentricsHelper::Consents UserCentricsHelper::GetConsents() {
    return Sdk::ConsentSdk::UsercentricsGetConsents();
}

void UserCentricsHelper::Reset() {
    Engine::Debug::LogWarning("[UserCentrics] 新版本没有重置方法！");
}

void UserCentricsHelper::ApplyConsent(const Consents& consents) {
    std::function<void(const Consents&)> f;
    {
        std::lock_guard lock(ConsentChangedMutex());
        // The callback is copied under the lock and called after its release. It can therefore
        // call LaunchAsync or Clear without deadlocking on this non-recursive mutex, and the copy
        // stays alive if another thread replaces the original meanwhile.
        f = OnConsentChanged();
    }
    if (f)
        f(consents);
}

void UserCentricsHelper::Clear() {
    _bannerRequiredAtLocation = false;
    _launchCostTime = 0;
    std::lock_guard lock(ConsentChangedMutex());
    // An answer that arrives after this finds no callback, and ApplyConsent then does nothing.
    OnConsentChanged() = nullptr;
}
