/*
 * Exposes the consent flows to scripts and brings their answers back to the main thread. Functions
 * given to the SDK callbacks are wrapped by OnMain, which queues the call for the next frame; task
 * forms go through Deliver, which awaits the result and then calls the function. Both accept an
 * empty function, so a script may start a flow without asking for its result.
 */
#include "services/lua/ConsentBinding.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Task.h"
#include "platform/engine/Workers.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaDelegate.h"
#include "services/PrivacyTermHelper.h"
#include "services/UMPUtils.h"
#include "services/UserCentricsHelper.h"
#include "services/ads/VelmoAdsTools.h"

namespace {

using Consent = Sdk::UsercentricsServiceConsent;
using Consents = std::vector<Consent>;

// A script function called on the main thread with args, at the next frame: the
// consent SDKs answer on their own threads.
template <typename... A>
std::function<void(const A&...)> OnMain(std::function<void(A...)> f) {
    // An empty function stays empty, so the receiver can still see that no callback was given. A
    // wrapper around it would look valid and throw std::bad_function_call when run.
    if (!f)
        return nullptr;
    // The arguments come in by reference but are copied into the queued closure, because they may
    // be gone by the time the next frame runs it. The function is copied as well, not moved, so
    // the wrapper can fire more than once.
    return [f = std::move(f)](const A&... args) { Engine::Workers::HandBack([f, args...] { f(args...); }); };
}

// The task's result to the script's function, on the main thread.
Engine::Task<void> Deliver(Engine::Task<bool> task, std::function<void(bool)> f) {
    // Task and function are taken by value, so they live in the coroutine's frame across the
    // suspension; references to the caller's lambda parameters would dangle. The task is awaited
    // even when there is no function to tell.
    const bool result = co_await task;
    if (f)
        f(result);
}

} // namespace

void ConsentBinding::Bind(Lua::LuaState& state) {
    // This is the element type of the list that UserCentricsHelper's changed callback receives, so
    // scripts read each entry through these two fields.
    Lua::LuaClass<Consent>(state, "Usercentrics.UsercentricsServiceConsent")
        .Constructor<>()
        .Field("templateId", &Consent::templateId)
        .Field("status", &Consent::status);

    using P = PrivacyTermHelper;
    // The two provider codes have getters only, so scripts cannot change them, while the
    // StaticField entries refer to the C++ variables themselves. Reading UCTempleteIds returns a
    // copy: a script that adds an id to the list must assign the whole list back for native code
    // to see it.
    Lua::LuaClass<P>(state, "PrivacyTermHelper")
        .StaticProperty("ConsentTypeCMP", [] { return P::ConsentTypeCMP; })
        .StaticProperty("ConsentTypeUsercentrics", [] { return P::ConsentTypeUsercentrics; })
        .StaticField("DefaultConsentType", &P::DefaultConsentType)
        .StaticField("IsConsentInitCompleted", &P::IsConsentInitCompleted)
        .StaticField("IsConsentInitFailed", &P::IsConsentInitFailed)
        .StaticField("IsUsercentricsLaunched", &P::IsUsercentricsLaunched)
        .StaticProperty(
            "UCTempleteIds", [] { return P::UCTempleteIds(); },
            [](std::vector<std::string> ids) { P::UCTempleteIds() = std::move(ids); })
        .StaticMethod("GetSavedConsentType", &P::GetSavedConsentType)
        .StaticMethod("CheckNeedClearConsent", &P::CheckNeedClearConsent)
        .StaticMethod("LaunchUsercentrics", &P::LaunchUsercentrics)
        .StaticMethod("CheckHasUCConsents", &P::CheckHasUCConsents)
        .StaticMethod("CheckHasUCTemplateConsent", &P::CheckHasUCTemplateConsent)
        .StaticMethod("UpdateRequirementStatus", &P::UpdateRequirementStatus)
        .StaticMethod("GetSavedPrivacyRequirementStatus", &P::GetSavedPrivacyRequirementStatus)
        .StaticMethod("GetPrivacyOptionsRequirementStatus", &P::GetPrivacyOptionsRequirementStatus)
        .StaticMethod("CanShowPersonalizedAds", &P::CanShowPersonalizedAds)
        .StaticMethod("ShowPrivacyOptionsForm", [](std::function<void()> f) { P::ShowPrivacyOptionsForm(f); })
        .StaticMethod("ShowPrivacyOptionsFormAsync", [](int savedType, std::function<void()> f) {
            // Forget lets the task run on unattended, so the script learns of the end only through
            // its function.
            P::ShowPrivacyOptionsFormAsync(savedType, f).Forget();
        });

    using U = UMPUtils;
    // Launch and options form each come in two styles with the same script signature, a function
    // taking a bool. The plain one wraps the function with OnMain for the native callback; the
    // Async one passes the task to Deliver and drops the outer task with Forget.
    Lua::LuaClass<U>(state, "UMPUtils")
        .StaticMethod("UmpLaunch", [](std::function<void(bool)> f) { U::UmpLaunch(OnMain(f)); })
        .StaticMethod("UmpLaunchAsync", [](std::function<void(bool)> f) { Deliver(U::UmpLaunchAsync(), f).Forget(); })
        .StaticMethod("GetPrivacyOptionsRequirementStatus", &U::GetPrivacyOptionsRequirementStatus)
        .StaticMethod("CanShowAdsFromNative", &U::CanShowAdsFromNative)
        .StaticMethod("CanShowPersonalizedAds", &U::CanShowPersonalizedAds)
        .StaticMethod("ShowPrivacyOptionsForm",
                      [](std::function<void(bool)> f) { U::ShowPrivacyOptionsForm(OnMain(f)); })
        .StaticMethod("ShowPrivacyOptionsFormAsync",
                      [](std::function<void(bool)> f) { Deliver(U::ShowPrivacyOptionsFormAsync(), f).Forget(); })
        .StaticMethod("UmpReset", &U::UmpReset)
        .StaticMethod("RecordLoadAdStatus", &U::RecordLoadAdStatus)
        .StaticMethod("GetAdStatus", &U::GetAdStatus)
        .StaticMethod("GetAdRecordCount", &U::GetAdRecordCount)
        .StaticMethod("GetAdsFailedLoadCount", &U::GetAdsFailedLoadCount)
        .StaticMethod("ClearAdRecord", &U::ClearAdRecord);

    using H = UserCentricsHelper;
    Lua::LuaClass<H>(state, "UserCentricsHelper")
        .StaticMethod("LaunchAsync",
                      [](std::function<void(Consents)> changed, std::function<void(std::string)> failed) {
                          // Each function is wrapped on its own, so a script may leave out either
                          // one. The changed callback carries the whole list of consents, which
                          // OnMain copies for the queued call, and the failed one carries a text.
                          H::LaunchAsync(OnMain(changed), OnMain(failed));
                      })
        .StaticMethod("ShowBanner", &H::ShowBanner)
        .StaticMethod("GetConsents", &H::GetConsents)
        .StaticMethod("GetBannerRequiredAtLocation", &H::GetBannerRequiredAtLocation)
        .StaticMethod("Reset", &H::Reset)
        .StaticMethod("GetLaunchCostMilliseconds", &H::GetLaunchCostMilliseconds);

    using T = Velmo::Ads::Base::VelmoAdsTools;
    Lua::LuaClass<T>(state, "Velmo.Ads.Base.VelmoAdsTools")
        .StaticMethod("InitAdaptersConsent", &T::InitAdaptersConsent);
}
