/*
 * Registers the ad classes and their number constants with a Lua state, so that scripts can
 * request and show ads through a back end or through VelmoAdsManager. Bind runs the enums first,
 * then the shared interface, then the classes that name it as their base. Numbers from scripts
 * become C++ enums by plain casts, so the constant tables must keep the same values as those
 * enums. Event handles, load hooks and data sets arrive as raw pointers and are exchanged for
 * their existing shared owner before they are passed on; an object without a known owner raises a
 * LuaException.
 */
#include "services/lua/AdsBinding.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaException.h"
#include "services/BigQueryDataSet.h"
#include "services/BigQueryLoggerManager.h"
#include "services/ads/AdsEventHandler.h"
#include "services/ads/BindUnit.h"
#include "services/ads/CustomMaxAdRequest.h"
#include "services/ads/GoogleAdsManager.h"
#include "services/ads/MaxAdsManager.h"
#include "services/ads/VelmoAdsManager.h"

namespace {

using namespace Velmo::Ads::Base;
using S = const std::string&;
using Strings = std::vector<std::string>;

// The shared owner of an event handle a script hands over.
std::shared_ptr<IVelmoAdsEventHandle> SharedHandle(IVelmoAdsEventHandle* handle) {
    // Null is a valid argument: it gives an empty owner, so assigning it clears the manager's
    // EventHandle.
    if (!handle)
        return nullptr;
    std::shared_ptr<AdsEventHandler> events = AdsEventHandler::Instance();
    // The raw pointer is only compared, never wrapped. A new shared_ptr built from it would start
    // a second reference count for an object that already has one, and the object would be deleted
    // twice.
    if (handle == events.get())
        return events;
    throw Lua::LuaException("EventHandle: only AdsEventHandler.Instance can be set");
}

// Recovers the owner from the object itself, since hooks are created per key and there is no
// single instance to compare with. Null gives an empty owner, as in SharedHandle.
std::shared_ptr<IVelmoAdCustomRequest> SharedRequest(IVelmoAdCustomRequest* request) {
    if (!request)
        return nullptr;
    // Both tests must pass. The cast rejects other implementations of the interface, and lock()
    // yields an empty pointer when no shared_ptr owns the object. Either failure falls through to
    // the one throw below.
    if (auto* max = dynamic_cast<CustomMaxAdRequest*>(request))
        if (std::shared_ptr<CustomMaxAdRequest> shared = max->weak_from_this().lock())
            return shared;
    throw Lua::LuaException("SetCustomRequest: only a CustomMaxAdRequest.GetInstance hook can be set");
}

// Finds the owner by searching the manager's list, comparing addresses. A set that is no longer in
// Sets() is refused, even if a script still holds it.
std::shared_ptr<Velmo::Logger::BigQueryDataSet> SharedSet(Velmo::Logger::BigQueryDataSet* set) {
    // Null skips the search and is handed on as an empty set, so it is not a script error here.
    if (!set)
        return nullptr;
    for (const auto& s : Velmo::Logger::BigQueryLoggerManager::Sets())
        if (s.get() == set)
            return s;
    throw Lua::LuaException("AdsEventHandler: the data set is not one of the analytics manager's");
}

// A hook's answer as the scripts see it: whether it took over the load.
bool Took(const std::any& answer) {
    // Only the presence of a value counts, not the value: an any that holds false still answers
    // true, and only an empty any answers false.
    return answer.has_value();
}

// What both back ends offer the scripts.
template <class M>
void BindBackEnd(Lua::LuaClass<M>& cls) {
    // The forms of OnCallback are told apart by their argument count: 1, 2, 3, 5, 6 or 7. Leaving
    // out the first argument gives 0, 1, 2, 4, 5 and 6, the numbers in the OnCallBackArg field
    // names; there is no form with four arguments. EventHandle is read as a raw pointer and
    // written through SharedHandle, so a handle read from one manager can be set on another only
    // if it is the AdsEventHandler singleton.
    cls.template Base<IVelmoAdsManager>()
        .StaticProperty("Instance", [] { return M::Instance(); })
        .Property("IsInitialized", [](M& m) { return m.IsInitialized; })
        .Field("OnCallBackArg0", &M::OnCallBackArg0)
        .Field("OnCallBackArg1", &M::OnCallBackArg1)
        .Field("OnCallBackArg2", &M::OnCallBackArg2)
        .Field("OnCallBackArg4", &M::OnCallBackArg4)
        .Field("OnCallBackArg5", &M::OnCallBackArg5)
        .Field("OnCallBackArg6", &M::OnCallBackArg6)
        .Field("AdValueK", &M::AdValueK)
        .Field("enabledAdImpressionRevenueLog", &M::enabledAdImpressionRevenueLog)
        .Property(
            "EventHandle", [](M& m) { return m.EventHandle.get(); },
            [](M& m, IVelmoAdsEventHandle* h) { m.EventHandle = SharedHandle(h); })
        .Method("InitAds",
                [](M& m, S key, Strings reward, Strings inter, Strings banner, bool autoLoad, int loadOnInit) {
                    // The three lists are the lambda's own copies, so they can be moved on.
                    // loadOnInit is a set of AdsMode bits: 5 asks for BANNER (1) and
                    // REWARDED_VIDEO (4).
                    m.InitAds(key, std::move(reward), std::move(inter), std::move(banner), autoLoad,
                              static_cast<AdsMode>(loadOnInit));
                })
        .Method("SetTest", &M::SetTest)
        .Method("SetTagForConsent", &M::SetTagForConsent)
        .Method("SetCustomRequest", [](M& m, IVelmoAdCustomRequest* r) { m.SetCustomRequest(SharedRequest(r)); })
        .StaticMethod("InsertMediationName", [](S name, int index) { M::InsertMediationName(name, index); })
        .StaticMethod("GetSimpleMediationName", [](S name) { return M::GetSimpleMediationName(name); })
        .Method("ClearAllCallbacks", &M::ClearAllCallbacks)
        .Method("DoActionInMainThread", [](M& m, std::function<void()> f) { m.DoActionInMainThread(std::move(f)); })
        .Method("OnCallback", [](M& m, S f) { m.OnCallback(f); })
        .Method("OnCallback", [](M& m, S f, S u) { m.OnCallback(f, u); })
        .Method("OnCallback", [](M& m, S f, S u, S n) { m.OnCallback(f, u, n); })
        .Method("OnCallback", [](M& m, S f, S u, S n, S t, double a) { m.OnCallback(f, u, n, t, a); })
        .Method("OnCallback", [](M& m, S f, S u, S n, S v, S c, S p) { m.OnCallback(f, u, n, v, c, p); })
        .Method("OnCallback", [](M& m, S f, S u, S n, S v, S l, S c, S p) { m.OnCallback(f, u, n, v, l, c, p); })
        .Method("RequestCustomAdReward", [](M& m) { return Took(m.RequestCustomAdReward()); })
        .Method("RequestCustomInterstitialAd", [](M& m) { return Took(m.RequestCustomInterstitialAd()); })
        .Method("RequestCustomBannerAd", [](M& m, int p) { return Took(m.RequestCustomBannerAd(AdPosition(p))); });
}

// The interface's operations, once for every class that implements it.
void BindInterface(Lua::LuaState& state) {
    using I = IVelmoAdsManager;
    // Operations with two forms go through lambdas, because the address of an overloaded method is
    // ambiguous; the others are bound directly. RequestBannerAd also needs a lambda, to turn the
    // script's number into an AdPosition.
    Lua::LuaClass<I>(state, "Velmo.Ads.Base.IVelmoAdsManager")
        .Method("SetBannerSize", &I::SetBannerSize)
        .Method("SetBannerPosition", &I::SetBannerPosition)
        .Method("ClearRewardedAdUnits", &I::ClearRewardedAdUnits)
        .Method("ClearRewardedAds", &I::ClearRewardedAds)
        .Method("RequestAdReward", [](I& m) { return m.RequestAdReward(); })
        .Method("RequestAdReward", [](I& m, S p) { return m.RequestAdReward(p); })
        .Method("IsAdRewardLoaded", [](I& m) { return m.IsAdRewardLoaded(); })
        .Method("IsAdRewardLoaded", [](I& m, S p) { return m.IsAdRewardLoaded(p); })
        .Method("ShowAdReward", [](I& m) { return m.ShowAdReward(); })
        .Method("ShowAdReward", [](I& m, S p) { return m.ShowAdReward(p); })
        .Method("ClearInterstitialAd", &I::ClearInterstitialAd)
        .Method("RequestInterstitialAd", [](I& m) { return m.RequestInterstitialAd(); })
        .Method("RequestInterstitialAd", [](I& m, S p) { return m.RequestInterstitialAd(p); })
        .Method("IsInterstitialAdLoaded", &I::IsInterstitialAdLoaded)
        .Method("ShowInterstitialAd", &I::ShowInterstitialAd)
        .Method("RequestBannerAd", [](I& m, int position) { return m.RequestBannerAd(AdPosition(position)); })
        .Method("IsBannerAdLoaded", &I::IsBannerAdLoaded)
        .Method("ReleaseBannerAd", &I::ReleaseBannerAd)
        .Method("HideBanner", &I::HideBanner)
        .Method("ShowBanner", &I::ShowBanner)
        .Method("ClearAll", &I::ClearAll)
        .Method("SetGDPRConsent", &I::SetGDPRConsent)
        .Method("SetCCPAConsent", &I::SetCCPAConsent)
        .Method("SetScreenResolution", &I::SetScreenResolution);
}

// Publishes the enum values as named numbers. The empty local structs only give each LuaClass a
// distinct C++ type; no object of them is made.
void BindEnums(Lua::LuaState& state) {
    struct AdsModeTable {};
    // The values are separate bits and may be added together: INTERSTITIAL + REWARDED_VIDEO is 6.
    // A new mode needs an unused power of two.
    Lua::LuaClass<AdsModeTable>(state, "Velmo.Ads.Base.AdsMode")
        .Constant("NONE", 0)
        .Constant("BANNER", 1)
        .Constant("INTERSTITIAL", 2)
        .Constant("REWARDED_VIDEO", 4);
    struct AdPositionTable {};
    // These are plain ordinals, one position per number, passed as the argument of RequestBannerAd
    // and cast to AdPosition there.
    Lua::LuaClass<AdPositionTable>(state, "Velmo.Ads.Base.AdPosition")
        .Constant("Top", 0)
        .Constant("Bottom", 1)
        .Constant("TopLeft", 2)
        .Constant("TopRight", 3)
        .Constant("BottomLeft", 4)
        .Constant("BottomRight", 5)
        .Constant("Center", 6);
    struct BindUnitTable {};
    // Counts from 0 and is not interchangeable with AdsMode: REWARDED_VIDEO is 2 here but 4 there,
    // where 2 means INTERSTITIAL.
    Lua::LuaClass<BindUnitTable>(state, "Velmo.Ads.Base.BindUnit")
        .Constant("BANNER", 0)
        .Constant("INTERSTITIAL", 1)
        .Constant("REWARDED_VIDEO", 2);
    struct IntegrationTypeTable {};
    Lua::LuaClass<IntegrationTypeTable>(state, "Velmo.Ads.Base.IntegrationType")
        .Constant("AdMob", 0)
        .Constant("IronSource", 1)
        .Constant("Max", 2);
}

} // namespace

void AdsBinding::Bind(Lua::LuaState& state) {
    BindEnums(state);
    // The interface is registered ahead of VelmoAdsManager and both back ends, which refer to it
    // through Base.
    BindInterface(state);

    // Instance() gives a reference here, so its address is taken; the back ends return theirs as
    // it comes. BindManager works on the instance while GetManager is a static, and both take a
    // BindUnit number, such as 1 for INTERSTITIAL.
    Lua::LuaClass<VelmoAdsManager>(state, "Velmo.Ads.Base.VelmoAdsManager")
        .Base<IVelmoAdsManager>()
        .StaticProperty("Instance", [] { return &VelmoAdsManager::Instance(); })
        .Method("BindManager",
                [](VelmoAdsManager& f, IVelmoAdsManager* m, int unit) { f.BindManager(m, BindUnit(unit)); })
        .StaticMethod("GetManager", [](int unit) { return VelmoAdsManager::GetManager(BindUnit(unit)); });

    using Velmo::AdMob::GoogleAdsManager;
    // The class object needs a name because BindBackEnd takes it by non-const reference, which a
    // temporary cannot bind to.
    Lua::LuaClass<GoogleAdsManager> admob(state, "Velmo.AdMob.GoogleAdsManager");
    BindBackEnd(admob);

    using VelmoMax::MaxAdsManager;
    Lua::LuaClass<MaxAdsManager> max(state, "VelmoMax.MaxAdsManager");
    BindBackEnd(max);
    // Adds what only the MAX back end offers to the class BindBackEnd has just filled. The common
    // operations stay in the template, so a change there reaches both back ends.
    max.Method("Init", &MaxAdsManager::Init)
        .StaticMethod("SetExtraParameter", [](S key, S value) { MaxAdsManager::SetExtraParameter(key, value); })
        .Method("SetAutoLoadConfig",
                [](MaxAdsManager& m, int autoLoadOnHide, int maxCount, int cd, bool enable) {
                    // autoLoadOnHide takes AdsMode bits, like loadOnInit in InitAds, so several
                    // formats can be combined in one number.
                    m.SetAutoLoadConfig(static_cast<AdsMode>(autoLoadOnHide), maxCount, cd, enable);
                })
        .Method("CheckNeedRequestAdReward", &MaxAdsManager::CheckNeedRequestAdReward)
        .Field("ExcludeDuplicateAdapters", &MaxAdsManager::ExcludeDuplicateAdapters)
        .Field("ExcludeInstanceNames", &MaxAdsManager::ExcludeInstanceNames);

    // Name has a getter only. This class is also the parameter type of SetCustomRequest, which
    // lets a script pass the CustomMaxAdRequest bound below as its derived class.
    Lua::LuaClass<IVelmoAdCustomRequest>(state, "Velmo.Ads.Base.IVelmoAdCustomRequest")
        .Property("Name", &IVelmoAdCustomRequest::Name);
    using R = CustomMaxAdRequest;
    // A script gets a hook from GetInstance and then hands it to a manager's SetCustomRequest,
    // where SharedRequest looks up its owner. The three request methods can also be called
    // directly and answer through Took, just as they do on the managers.
    Lua::LuaClass<R>(state, "CustomMaxAdRequest")
        .Base<IVelmoAdCustomRequest>()
        .StaticMethod("GetInstance", [](S key) { return R::GetInstance(key); })
        .Method("SetAutoRefresh", &R::SetAutoRefresh)
        .Method("Init", &R::Init)
        .Method("RequestCustomAdReward", [](R& r) { return Took(r.RequestCustomAdReward()); })
        .Method("RequestCustomInterstitialAd", [](R& r) { return Took(r.RequestCustomInterstitialAd()); })
        .Method("RequestCustomBannerAd", [](R& r, int p) { return Took(r.RequestCustomBannerAd(AdPosition(p))); })
        .Method("CreateMaxBannerAd", &R::CreateMaxBannerAd)
        .Method("SetAutoRefreshAdBanner", &R::SetAutoRefreshAdBanner)
        .Method("OnRewardAdImpressionReady", &R::OnRewardAdImpressionReady)
        .Method("OnInterstAdImpressionReady", &R::OnInterstAdImpressionReady)
        .Method("OnBannerAdImpressionReady", &R::OnBannerAdImpressionReady);

    // Registered without members: it serves as the base of AdsEventHandler and as the type of the
    // EventHandle property.
    Lua::LuaClass<IVelmoAdsEventHandle>(state, "Velmo.Ads.Base.IVelmoAdsEventHandle");
    using H = AdsEventHandler;
    // Init and SetDataSet resolve the set through SharedSet before they call the handler, so a
    // refused set raises the error while the handler is still unchanged.
    Lua::LuaClass<H>(state, "AdsEventHandler")
        .Base<IVelmoAdsEventHandle>()
        .StaticProperty("Instance", [] { return H::Instance(); })
        .Method("Init", [](H& h, Velmo::Logger::BigQueryDataSet* set, S base) { h.Init(SharedSet(set), base); })
        .Method("SetDataSet", [](H& h, Velmo::Logger::BigQueryDataSet* set) { h.SetDataSet(SharedSet(set)); })
        .Method("SetBaseData", &H::SetBaseData)
        .Method("SetIntData", &H::SetIntData)
        .Method("SetStrData", &H::SetStrData)
        .Method("EnableAfLog", &H::EnableAfLog)
        .Method("SetUserID", &H::SetUserID)
        .Method("AddValueToFile", &H::AddValueToFile)
        .Method("ClearValueBySeq", &H::ClearValueBySeq)
        .Method("GetValueFileContent", &H::GetValueFileContent);
}
