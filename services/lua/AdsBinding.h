#pragma once

// The ads for the scripts:
//   Velmo.Ads.Base.AdsMode, AdPosition, BindUnit, IntegrationType   their values;
//   Velmo.Ads.Base.VelmoAdsManager   Instance, BindManager, GetManager and every
//                       routed operation;
//   Velmo.AdMob.GoogleAdsManager, VelmoMax.MaxAdsManager   Instance, the base and
//                       interface operations, IsInitialized (read), the callback fields
//                       OnCallBackArg0 to OnCallBackArg6, AdValueK,
//                       enabledAdImpressionRevenueLog and EventHandle; the MAX back end
//                       also Init, SetExtraParameter, SetAutoLoadConfig,
//                       CheckNeedRequestAdReward, ExcludeDuplicateAdapters and
//                       ExcludeInstanceNames;
//   CustomMaxAdRequest  GetInstance, Name and its operations;
//   AdsEventHandler     Instance and its operations.
// The event handle and the load hook are taken only as objects shared with native
// code (AdsEventHandler.Instance, CustomMaxAdRequest.GetInstance); anything else is
// a script error.

namespace Lua {
class LuaState;
}

struct AdsBinding {
    static void Bind(Lua::LuaState& state);
};
