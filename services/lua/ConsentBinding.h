#pragma once

// The consent flows for the scripts:
//   PrivacyTermHelper   its operations; the provider codes, DefaultConsentType, the
//                       three flags and UCTempleteIds (the last four writable);
//   UMPUtils            all its operations;
//   UserCentricsHelper  LaunchAsync, ShowBanner, GetConsents,
//                       GetBannerRequiredAtLocation, Reset, GetLaunchCostMilliseconds;
//   Usercentrics.UsercentricsServiceConsent   templateId, status;
//   Velmo.Ads.Base.VelmoAdsTools  InitAdaptersConsent.
// Script callbacks always run on the main thread, at the next frame when the consent
// SDK answers from its own thread. The task forms take a callback that receives the
// result.

namespace Lua {
class LuaState;
}

struct ConsentBinding {
    static void Bind(Lua::LuaState& state);
};
