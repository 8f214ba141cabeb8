/*
 * Runs rewarded, interstitial and banner ads over the MAX SDK. Init copies the unit lists into one
 * Units record per full-screen kind, subscribes to the SDK events and starts the SDK; OnSdkReady
 * then makes the first requests. Rewarded and interstitial share the request, show and reload
 * helpers, which work on the Units they are given, while the banner has a single unit and its own
 * flags. StartLoad marks a unit as requesting until its loaded or failed event, and no-fill
 * failures feed the back-off that bulk requests obey. Events go to the scripts through OnCallback
 * and to EventHandle when one is set.
 */
#include "services/ads/MaxAdsManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <utility>

#include "platform/engine/DateTime.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/FirebaseAnalyticsSdk.h"
#include "platform/sdk/OpenWrapSdk.h"
#include "services/PrivacyTermHelper.h"

namespace VelmoMax {

using Sdk::MaxSdk;
using Velmo::Ads::Base::HasMode;
using Velmo::Ads::Base::IntegrationType;
using Info = Sdk::MaxAdInfo;
using Error = Sdk::MaxErrorInfo;

namespace {
constexpr IntegrationType kMax = IntegrationType::Max;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Allocated once and never deleted, so the mutex can still be locked while static objects are
// being destroyed at exit.
std::mutex& ClockMutex() {
    static auto* m = new std::mutex();
    return *m;
}
// Shared by the whole process; both users hold ClockMutex while they touch it.
std::optional<std::int64_t>& ClockOrigin() {
    static std::optional<std::int64_t> origin;
    return origin;
}
} // namespace

// Seconds since an origin set one hour before the first call, so the first reading is 3600.0 and
// one five seconds later 3605.0. The head start matters because Units::Reset stores 0.0 as the
// time of the last no fill: with a wait of 30 seconds, 3600 - 0 is well past it and a fresh unit
// is not held back. That holds for waits of up to 3600 seconds.
double MaxAdsManager::BackOffClock() {
    const std::int64_t now = Engine::DateTime::UnixTimeMilliseconds();
    std::lock_guard lock(ClockMutex());
    if (!ClockOrigin())
        ClockOrigin() = now - 3600 * 1000;
    return static_cast<double>(now - *ClockOrigin()) / 1000.0;
}

// The next reading starts again at 3600.0. No-fill times stored earlier were measured from the old
// origin and cannot be compared with new readings; Units::Reset replaces them.
void MaxAdsManager::ResetBackOffClock() {
    std::lock_guard lock(ClockMutex());
    ClockOrigin().reset();
}

// Keeps the four vectors the same length, since the other methods use one index for all of them.
// Loads in flight and the no-fill history are forgotten; the kind and its SDK calls stay as they
// are.
void MaxAdsManager::Units::Reset(const std::vector<std::string>& list) {
    units = list;
    requesting.assign(list.size(), false);
    noFillCount.assign(list.size(), 0);
    noFillTime.assign(list.size(), 0.0);
}

// Returns the first match, or -1 when the unit is not in the list, which happens for a late event
// after Init has replaced the list. Callers must test for -1 before the cast to size_t.
int MaxAdsManager::Units::IndexOf(const std::string& unit) const {
    auto it = std::find(units.begin(), units.end(), unit);
    return it == units.end() ? -1 : static_cast<int>(it - units.begin());
}

// Start-up.

void MaxAdsManager::Init() {
    Integration = kMax;
    BackOffClock(); // the origin is the first use
    if (!IsInitialized) {
        if (IsTest)
            MaxSdk::SetVerboseLogging(true);
        // Consent goes to the SDK before InitializeSdk, so it is in place when the SDK starts. The
        // second flag is inverted: a CCPA consent of true becomes a do-not-sell of false.
        if (TagForConsent && PrivacyTermHelper::CheckHasUCConsents()) {
            MaxSdk::SetHasUserConsent(_isGDPRConsent);
            MaxSdk::SetDoNotSell(!_isCCPAConsent);
        }
        // One subscription: a second Init before the SDK is ready must not preload twice.
        if (!_addInitEvent) {
            _addInitEvent = true;
            MaxSdk::AddSdkInitialized(OnMain([this] { OnSdkReady(); }));
        }
        MaxSdk::SetSdkKey(Key);
        MaxSdk::SetUserId(Engine::PlayerPrefs::GetString("User_ID", ""));
        MaxSdk::InitializeSdk();
    }
    // The lists are copied: a script editing AdRewardUnits later cannot leave the
    // per-unit state shorter than the list.
    AdsMode mode = AdsMode::NONE;
    // An empty list leaves its mode bit unset but does not clear the units of an earlier Init.
    // With banner and rewarded units only, mode becomes BANNER | REWARDED_VIDEO, and OnSdkReady
    // preloads no interstitial.
    if (!AdBannerUnits.empty()) {
        _bannerAdUnitId = AdBannerUnits.front();
        mode = mode | AdsMode::BANNER;
    }
    if (!AdInterestUnits.empty()) {
        _interstitialUnits.Reset(AdInterestUnits);
        mode = mode | AdsMode::INTERSTITIAL;
    }
    if (!AdRewardUnits.empty()) {
        _rewardUnits.Reset(AdRewardUnits);
        mode = mode | AdsMode::REWARDED_VIDEO;
    }
    AdsUnitMode = mode;
    // The SDK's event objects are shared and keep their handlers, so each kind is subscribed once
    // however often Init runs; a second subscription would report each event twice. A later Init
    // can still add a kind that had no units before.
    if (HasMode(AdsUnitMode, AdsMode::BANNER) && !_addBannerEvent) {
        _addBannerEvent = true;
        SubscribeBanner();
    }
    if (HasMode(AdsUnitMode, AdsMode::INTERSTITIAL) && !_addInterstitialEvent) {
        _addInterstitialEvent = true;
        SubscribeInterstitial();
    }
    if (HasMode(AdsUnitMode, AdsMode::REWARDED_VIDEO) && !_addRewardedVideoEvent) {
        _addRewardedVideoEvent = true;
        SubscribeRewarded();
    }
}

void MaxAdsManager::OnSdkReady() {
    IsInitialized = true;
    // In test mode the mediation debugger opens instead of the preloads; ads then load only when
    // requested.
    if (IsTest) {
        MaxSdk::ShowMediationDebugger();
        return;
    }
    // A kind is preloaded only when it has units and LoadOnInit also asks for it.
    const auto wanted = [this](AdsMode kind) { return HasMode(AdsUnitMode, kind) && HasMode(LoadOnInit, kind); };
    if (wanted(AdsMode::REWARDED_VIDEO))
        RequestAdReward();
    if (wanted(AdsMode::INTERSTITIAL))
        RequestInterstitialAd();
    if (wanted(AdsMode::BANNER))
        RequestBannerAd(AdPosition::Bottom);
}

// The values are read at each check, so they apply at once, also to failures already counted:
// lowering NoFillMaxCount from 5 to 2 takes a unit with three no fills out of the bulk requests.
void MaxAdsManager::SetAutoLoadConfig(AdsMode autoLoadOnHide, int nofillMaxCount, int noFillRequestCD,
                                      bool enableNofillCheck) {
    AutoLoadOnHide = autoLoadOnHide;
    NoFillMaxCount = nofillMaxCount;
    NoFillRequestCD = noFillRequestCD;
    EnableNofillCheck = enableNofillCheck;
}

// The no-fill back-off: a unit that failed with no fill waits NoFillRequestCD
// seconds, and after NoFillMaxCount such failures leaves the bulk requests; never the
// floor unit.
bool MaxAdsManager::CheckNoFill(const Units& list, std::size_t i) const {
    if (!EnableNofillCheck || list.IsFloor(i))
        return false;
    // With a limit of 3 and a wait of 30, a first no fill at 3700 holds the unit until the clock
    // reads 3730. A third one holds it regardless of time, until a successful load clears the
    // count or Init resets the list.
    return list.noFillCount[i] >= NoFillMaxCount || BackOffClock() - list.noFillTime[i] < NoFillRequestCD;
}

// Rewarded and interstitial.

void MaxAdsManager::StartLoad(Units& list, std::size_t i) {
    // A copy, because the hook or the handle may run Init, which replaces list.units and would
    // leave a reference dangling.
    const std::string unit = list.units[i];
    // Set before the hook and the handle run, so a request made from inside them skips this unit
    // instead of loading it twice. OnLoaded or OnLoadFailed clears it.
    list.requesting[i] = true;
    // Only the floor unit asks the custom hook; the short circuit keeps other units from calling
    // it. Any value from the hook replaces the normal load, and the start events below go out
    // either way.
    if (!list.IsFloor(i) || !(this->*list.custom)().has_value())
        list.load(unit);
    OnCallback(list.startLoadCallback, unit);
    if (EventHandle)
        EventHandle->OnAdStartToLoad(list.kind, kMax, unit);
}

// Starts a load for each unit that is not loading, held by the back-off or ready. The result is
// false only before the SDK is ready or with no units; true does not mean that a load was started.
bool MaxAdsManager::RequestAll(Units& list) {
    if (!IsInitialized || list.units.empty())
        return false;
    // A hook or handle may start an Init that replaces the lists; walk by index.
    for (std::size_t i = 0; i < list.units.size(); ++i) {
        if (list.requesting[i] || CheckNoFill(list, i) || list.ready(list.units[i]))
            continue;
        StartLoad(list, i);
    }
    return true;
}

// Ignores the no-fill back-off, so a direct request can revive a unit that the bulk requests have
// given up on. Gives true as well when the unit is already loading or ready, and false only for a
// unit outside the list.
bool MaxAdsManager::RequestOne(Units& list, const std::string& unit) {
    const int idx = list.IndexOf(unit);
    if (idx < 0)
        return false;
    const auto i = static_cast<std::size_t>(idx);
    if (!list.requesting[i] && !list.ready(unit))
        StartLoad(list, i);
    return true;
}

bool MaxAdsManager::AnyReady(const Units& list) {
    return std::any_of(list.units.begin(), list.units.end(), list.ready);
}

// List order is the priority: if the second and third units are ready, the second is shown.
bool MaxAdsManager::ShowFirstReady(const Units& list) {
    for (const auto& unit : list.units)
        if (list.ready(unit)) {
            list.show(unit);
            return true;
        }
    return false; // nothing was ready: nothing is on screen
}

void MaxAdsManager::ReloadAfterHide(Units& list, const std::string& unit) {
    if (!HasMode(AutoLoadOnHide, list.kind))
        return;
    const int idx = list.IndexOf(unit);
    // A hidden floor ad, or one whose unit has left the list, refills the whole list under the
    // back-off rules. Any other unit reloads only itself, without the back-off.
    if (idx < 0 || list.IsFloor(static_cast<std::size_t>(idx)))
        RequestAll(list);
    else
        RequestOne(list, unit);
}

bool MaxAdsManager::RequestAdReward() {
    return RequestAll(_rewardUnits);
}

bool MaxAdsManager::RequestAdReward(const std::string& placement) {
    return IsInitialized && RequestOne(_rewardUnits, placement);
}

bool MaxAdsManager::CheckNeedRequestAdReward(bool includeFloor) {
    if (!IsInitialized || _rewardUnits.units.empty())
        return false;
    // Without the floor the last unit is left out. The list is known not to be empty here, so the
    // unsigned subtraction cannot wrap; with a single unit n is 0 and the answer is false.
    const std::size_t n = _rewardUnits.units.size() - (includeFloor ? 0 : 1);
    for (std::size_t i = 0; i < n; ++i)
        if (_rewardUnits.requesting[i] ||
            (!CheckNoFill(_rewardUnits, i) && !MaxSdk::IsRewardedAdReady(_rewardUnits.units[i])))
            return true;
    return false;
}

bool MaxAdsManager::IsAdRewardLoaded() {
    return IsInitialized && AnyReady(_rewardUnits);
}

// Asks the SDK directly, so the unit need not be in the reward list.
bool MaxAdsManager::IsAdRewardLoaded(const std::string& placement) {
    return IsInitialized && MaxSdk::IsRewardedAdReady(placement);
}

bool MaxAdsManager::ShowAdReward() {
    return IsInitialized && ShowFirstReady(_rewardUnits);
}

bool MaxAdsManager::ShowAdReward(const std::string& placement) {
    if (!IsAdRewardLoaded(placement))
        return false;
    MaxSdk::ShowRewardedAd(placement);
    return true;
}

bool MaxAdsManager::RequestInterstitialAd() {
    return RequestAll(_interstitialUnits);
}

// Needs only the unit list, not a ready SDK.
bool MaxAdsManager::RequestInterstitialAd(const std::string& placement) {
    return RequestOne(_interstitialUnits, placement);
}

bool MaxAdsManager::IsInterstitialAdLoaded() {
    return IsInitialized && AnyReady(_interstitialUnits);
}

bool MaxAdsManager::ShowInterstitialAd() {
    return ShowFirstReady(_interstitialUnits);
}

// Load results.

void MaxAdsManager::OnLoaded(Units& list, const std::string& unit) {
    const int idx = list.IndexOf(unit);
    if (idx < 0)
        return;
    list.requesting[static_cast<std::size_t>(idx)] = false;
    list.noFillCount[static_cast<std::size_t>(idx)] = 0;
}

void MaxAdsManager::OnLoadFailed(Units& list, const std::string& unit, const Error& error) {
    const int idx = list.IndexOf(unit);
    if (idx < 0)
        return;
    // The requesting flag is cleared for every error, or the unit could never be requested again.
    // Only a no fill counts towards the back-off; after another error, such as a network failure,
    // the next bulk request may try at once.
    const auto i = static_cast<std::size_t>(idx);
    list.requesting[i] = false;
    if (EnableNofillCheck && error.Code == Error::NoFill) {
        ++list.noFillCount[i];
        list.noFillTime[i] = BackOffClock();
    }
}

// SDK events.

namespace {
// The waterfall's name and latency in milliseconds a load reports; none: "" and 0.
std::pair<std::string, double> Waterfall(const Sdk::MaxAdInfo& info) {
    if (!info.WaterfallInfo)
        return {std::string(), 0.0};
    return {info.WaterfallInfo->Name, static_cast<double>(info.WaterfallInfo->LatencyMillis)};
}
} // namespace

// Paid revenue of the kind's ads; an event without its ad information is ignored.
void MaxAdsManager::SubscribeRevenue(Sdk::MaxAdEvents& events, AdsMode kind) {
    // The null test and the dereference happen before OnMain takes over, so the ad information
    // itself is handed on and not a pointer that the SDK may have let go by then.
    events.AddRevenuePaid([on = OnMain([this, kind](const std::string& unit, const Info& info) {
                               OnRevenuePaid(kind, unit, info);
                           })](const std::string& unit, const Info* info) {
        if (info)
            on(unit, *info);
    });
}

void MaxAdsManager::SubscribeRewarded() {
    constexpr AdsMode kind = AdsMode::REWARDED_VIDEO;
    Sdk::MaxAdEvents& events = MaxSdk::Rewarded();
    events.AddLoaded(OnMain([this](const std::string& unit, const Info& info) {
        // The unit's state is updated before anyone is told, so a handle that requests or shows an
        // ad from its callback sees the new state. The failure handlers keep the same order.
        OnLoaded(_rewardUnits, unit);
        OnCallback("HandleRewardedAdLoaded", unit, info.NetworkName, info.AdFormat, 0.0);
        if (EventHandle)
            EventHandle->OnAdLoaded(kind, kMax, unit, info.NetworkName);
    }));
    events.AddLoadFailed(OnMain([this](const std::string& unit, const Error& error) {
        OnLoadFailed(_rewardUnits, unit, error);
        OnCallback("HandleRewardedAdFailedToLoad", unit, "", error.Message, error.ToString(), error.CodeName());
        if (EventHandle)
            EventHandle->OnAdFailedToLoad(kind, kMax, unit, error.Message, error.ToString(), error.Code);
    }));
    events.AddDisplayed(OnMain([this](const std::string& unit, const Info& info) {
        OnCallback("HandleRewardedAdOpening", unit, info.NetworkName);
        if (EventHandle)
            EventHandle->OnAdOpening(kind, kMax, unit, info.NetworkName);
    }));
    events.AddDisplayFailed(OnMain([this](const std::string& unit, const Error& error, const Info&) {
        OnCallback("HandleRewardedAdFailedToShow", unit, error.ToString());
        if (EventHandle)
            EventHandle->OnAdFailedToShow(kind, kMax, unit, error.Message, error.ToString(), error.Code);
        // Governed by EnableAutoLoad, not by AutoLoadOnHide, and limited to the unit that failed;
        // going through RequestOne, it does not wait for the back-off.
        if (EnableAutoLoad)
            RequestAdReward(unit);
    }));
    events.AddClicked(OnMain([this](const std::string& unit, const Info& info) {
        OnCallback("HandleRewardAdClicked", info.NetworkName);
        if (EventHandle)
            EventHandle->OnAdClicked(kind, kMax, unit);
    }));
    events.AddHidden(OnMain([this](const std::string& unit, const Info& info) {
        OnCallback("HandleRewardedAdClosed", info.NetworkName);
        if (EventHandle)
            EventHandle->OnAdClosed(kind, kMax, unit);
        // Comes after the close has been reported, so the handle hears OnAdClosed before the
        // OnAdStartToLoad of the next ad.
        ReloadAfterHide(_rewardUnits, unit);
    }));
    events.AddReceivedReward(OnMain([this](const std::string& unit, const Sdk::MaxReward& reward, const Info& info) {
        OnCallback("HandleUserEarnedReward", unit, info.NetworkName, reward.Label, static_cast<double>(reward.Amount));
        if (EventHandle)
            EventHandle->OnEarnReward(kind, kMax, unit, info.NetworkName, reward.Label,
                                      static_cast<double>(reward.Amount));
    }));
    SubscribeRevenue(events, kind);
    events.AddReviewCreativeIdGenerated(OnMain([this](const std::string& unit, const std::string& id, const Info&) {
        OnCallback("HandleRewardedAdReviewCreativeId", unit, id);
    }));
}

void MaxAdsManager::SubscribeInterstitial() {
    constexpr AdsMode kind = AdsMode::INTERSTITIAL;
    Sdk::MaxAdEvents& events = MaxSdk::Interstitial();
    events.AddLoaded(OnMain([this](const std::string& unit, const Info& info) {
        OnLoaded(_interstitialUnits, unit);
        const auto [waterfall, latency] = Waterfall(info);
        OnCallback("HandleInterstitialLoaded", unit, info.NetworkName, waterfall, latency);
        if (EventHandle)
            EventHandle->OnAdLoaded(kind, kMax, unit, info.NetworkName);
    }));
    events.AddLoadFailed(OnMain([this](const std::string& unit, const Error& error) {
        OnLoadFailed(_interstitialUnits, unit, error);
        OnCallback("HandleInterstitialFailedToLoad", unit, "", error.Message, error.ToString(), error.CodeName());
        if (EventHandle)
            EventHandle->OnAdFailedToLoad(kind, kMax, unit, error.Message, error.ToString(), error.Code);
    }));
    events.AddDisplayed(OnMain([this](const std::string& unit, const Info& info) {
        OnCallback("HandleInterstitialOpened", unit, info.NetworkName);
        if (EventHandle)
            EventHandle->OnAdOpening(kind, kMax, unit, info.NetworkName);
    }));
    events.AddHidden(OnMain([this](const std::string& unit, const Info&) {
        OnCallback("HandleInterstitialClosed");
        if (EventHandle)
            EventHandle->OnAdClosed(kind, kMax, unit);
        ReloadAfterHide(_interstitialUnits, unit);
    }));
    events.AddDisplayFailed(OnMain([this](const std::string& unit, const Error& error, const Info&) {
        OnCallback("HandleInterstitialFailedToShow");
        if (EventHandle)
            EventHandle->OnAdFailedToShow(kind, kMax, unit, error.Message, error.ToString(), error.Code);
    }));
    events.AddClicked(OnMain([this](const std::string& unit, const Info&) {
        OnCallback("HandleInterstitialClicked");
        if (EventHandle)
            EventHandle->OnAdClicked(kind, kMax, unit);
    }));
    SubscribeRevenue(events, kind);
    events.AddReviewCreativeIdGenerated(OnMain([this](const std::string& unit, const std::string& id, const Info&) {
        OnCallback("HandleInterstitialAdReviewCreativeId", unit, id);
    }));
}

void MaxAdsManager::SubscribeBanner() {
    constexpr AdsMode kind = AdsMode::BANNER;
    Sdk::MaxAdEvents& events = MaxSdk::Banner();
    // Banner loads use _isBannerLoaded and _isBannerRequesting instead of a Units record, so the
    // no-fill back-off does not apply to them.
    events.AddLoaded(OnMain([this](const std::string& unit, const Info& info) {
        _isBannerLoaded = true;
        _isBannerRequesting = false;
        const auto [waterfall, latency] = Waterfall(info);
        OnCallback("HandleOnAdLoaded", unit, info.NetworkName, waterfall, latency);
        if (EventHandle)
            EventHandle->OnAdLoaded(kind, kMax, unit, info.NetworkName);
    }));
    events.AddLoadFailed(OnMain([this](const std::string& unit, const Error& error) {
        // _isBannerLoaded is left alone: a failure that follows a successful load does not mark
        // the banner as missing.
        _isBannerRequesting = false;
        OnCallback("HandleOnAdFailedToLoad", unit, "", error.Message, error.ToString(), error.CodeName());
        if (EventHandle)
            EventHandle->OnAdFailedToLoad(kind, kMax, unit, error.Message, error.ToString(), error.Code);
    }));
    events.AddClicked(OnMain([this](const std::string& unit, const Info&) {
        OnCallback("HandleOnAdClicked");
        if (EventHandle)
            EventHandle->OnAdClicked(kind, kMax, unit);
    }));
    SubscribeRevenue(events, kind);
    events.AddExpanded(OnMain([this](const std::string& unit, const Info&) {
        _isBannerShowing = true;
        OnCallback("HandleOnAdOpened", unit);
    }));
    events.AddCollapsed(OnMain([this](const std::string& unit, const Info&) {
        _isBannerShowing = false;
        OnCallback("HandleOnAdClosed");
        if (EventHandle)
            EventHandle->OnAdClosed(kind, kMax, unit);
    }));
    events.AddReviewCreativeIdGenerated(OnMain([this](const std::string& unit, const std::string& id, const Info&) {
        OnCallback("HandleBannerAdReviewCreativeId", unit, id);
    }));
}

// Paid impressions.

bool MaxAdsManager::CheckIsExcludeAdapter(const std::string& network,
                                          const std::optional<Sdk::MaxWaterfallInfo>& waterfall) const {
    // Without waterfall details there is no telling how the ad was bought, so the impression is
    // not excluded.
    if (network.empty() || ExcludeDuplicateAdapters.empty() || !waterfall || waterfall->NetworkResponses.empty())
        return false;
    const auto& responses = waterfall->NetworkResponses;
    // The response marked as loaded is the one that filled the ad; its IsBidding decides below.
    auto loaded = std::find_if(responses.begin(), responses.end(), [](const auto& r) {
        return r.AdLoadState == Sdk::MaxWaterfallInfo::LoadState::AdLoaded;
    });
    if (loaded == responses.end())
        return false;
    const std::string name = Lower(network);
    for (std::size_t i = 0; i < ExcludeDuplicateAdapters.size(); ++i) {
        // Matches part of the name, ignoring case: an entry "AdMob" matches the network "Google
        // AdMob". If the instance name at the same index is "all", every such ad is excluded;
        // otherwise, or when that list is shorter, only ads that did not come from bidding are.
        if (name.find(Lower(ExcludeDuplicateAdapters[i])) == std::string::npos)
            continue;
        const bool all = i < ExcludeInstanceNames.size() && Lower(ExcludeInstanceNames[i]) == "all";
        if (all || !loaded->IsBidding)
            return true;
    }
    return false;
}

void MaxAdsManager::LogImpression(const std::string& unit, const Info& info) {
    try {
        Engine::Json parameters = Engine::Json::object();
        parameters["ad_platform"] = "AppLovin";
        parameters["ad_source"] = info.NetworkName;
        parameters["ad_unit_name"] = unit;
        parameters["ad_format"] = info.AdFormat;
        parameters["currency"] = "USD";
        parameters["value"] = info.Revenue;
        // The exclusion applies to ad_impression alone; Ad_Impression_Revenue depends only on its
        // own switch and also carries excluded networks.
        if (!CheckIsExcludeAdapter(info.NetworkName, info.WaterfallInfo))
            Sdk::FirebaseAnalyticsSdk::LogEvent("ad_impression", parameters);
        if (enabledAdImpressionRevenueLog)
            Sdk::FirebaseAnalyticsSdk::LogEvent("Ad_Impression_Revenue", parameters);
    } catch (...) {
        // analytics must never break an ad
    }
}

void MaxAdsManager::OnRevenuePaid(AdsMode kind, const std::string& unit, const Info& info) {
    // Halves to the even neighbour (the default rounding mode); a revenue too large
    // for 64 bits (or not a number) is held at the range instead of overflowing.
    const double scaled = std::nearbyint(info.Revenue * AdValueK);
    std::int64_t value = 0;
    // The limit lies just under 2^63, about 9.223e18, so whatever reaches the cast fits in 64
    // bits. A NaN fails both comparisons and the last test, and leaves value at 0.
    if (scaled >= 9.2e18)
        value = INT64_MAX;
    else if (scaled <= -9.2e18)
        value = INT64_MIN;
    else if (!std::isnan(scaled))
        value = static_cast<std::int64_t>(scaled);
    LogImpression(unit, info);
    const char* name = "HandleRewardedAdPaid";
    if (kind == AdsMode::INTERSTITIAL)
        name = "HandleInterstitialPaidEvent";
    else if (kind == AdsMode::BANNER)
        name = "HandleBannerPaid";
    if (_customRequest) {
        if (kind == AdsMode::INTERSTITIAL)
            _customRequest->OnInterstAdImpressionReady();
        else if (kind == AdsMode::BANNER)
            _customRequest->OnBannerAdImpressionReady();
        else
            _customRequest->OnRewardAdImpressionReady();
    }
    // The value travels as text, which keeps every digit; a double is exact only up to 2^53.
    // Scripts get the network name as reported, the handle a simplified one.
    OnCallback(name, unit, info.NetworkName, std::to_string(value), "0", "USD", info.RevenuePrecision);
    if (EventHandle)
        EventHandle->OnAdPaid(kind, kMax, unit, GetSimpleMediationName(info.NetworkName), value, "USD",
                              info.RevenuePrecision, AdValueK);
}

// Banner.

bool MaxAdsManager::RequestBannerAd(AdPosition position) {
    if (!IsInitialized || _bannerAdUnitId.empty())
        return false;
    // A banner that is loaded or loading is kept and the new position ignored; ReleaseBannerAd has
    // to come first for a loaded banner to be placed elsewhere.
    if (_isBannerLoaded || _isBannerRequesting)
        return true;
    // A position missing from the table falls back to the bottom centre.
    auto it = _bannerPoss.find(position);
    _bannerPosition = it == _bannerPoss.end() ? BannerPosition::BottomCenter : it->second;
    const std::string unit = _bannerAdUnitId;
    if (!RequestCustomBannerAd(position).has_value())
        MaxSdk::CreateBanner(unit, _bannerPosition);
    OnCallback("OnBannerAdStartLoad", unit);
    if (EventHandle)
        EventHandle->OnAdStartToLoad(AdsMode::BANNER, kMax, unit);
    _isBannerLoaded = false;
    _isBannerRequesting = true;
    return true;
}

// Turns a width in pixels into density-independent units. At density 3, 1080 becomes 360; 600
// becomes 200, which is under 300, so the full screen width is used instead. The result is kept
// because SetBannerPosition needs it.
void MaxAdsManager::SetBannerSize(int x, int) {
    const float density = MaxSdk::GetScreenDensity();
    float width = static_cast<float>(x) / density;
    if (width < 300.0f)
        width = static_cast<float>(_screenWidth) / density;
    _bannerWidth = width;
    MaxSdk::SetBannerWidth(_bannerAdUnitId, width);
}

void MaxAdsManager::SetBannerPosition(int, int y) {
    // Zero means that SetBannerSize has not run yet; without a width the banner can be neither
    // centred nor measured.
    if (_bannerWidth == 0.0f)
        return;
    const float density = MaxSdk::GetScreenDensity();
    const float w = static_cast<float>(_screenWidth) / density;
    const float h = static_cast<float>(_screenHeight) / density;
    // The banner is always centred across, with its lower edge at the screen's bottom plus y, in
    // density-independent units. On a 360 by 800 screen, a width of 320, a height of 50 and a y of
    // -10 give x 20 and top 740.
    MaxSdk::UpdateBannerPosition(_bannerAdUnitId, (w - _bannerWidth) / 2.0f,
                                 h - MaxSdk::GetAdaptiveBannerHeight(_bannerWidth) + static_cast<float>(y));
}

void MaxAdsManager::ShowBanner() {
    if (!IsInitialized)
        return;
    _isBannerShowing = true;
    if (!_bannerAdUnitId.empty()) {
        MaxSdk::StartBannerAutoRefresh(_bannerAdUnitId);
        MaxSdk::ShowBanner(_bannerAdUnitId);
    }
    // Opening is reported only when there is an ad to see. The banner subscribes to no displayed
    // event, so this is where the handle hears of it, with no adapter name.
    if (_isBannerLoaded) {
        OnCallback("OnShowBanner", _bannerAdUnitId, "");
        if (EventHandle)
            EventHandle->OnAdOpening(AdsMode::BANNER, kMax, _bannerAdUnitId, "");
    }
}

void MaxAdsManager::HideBanner() {
    if (!IsInitialized)
        return;
    _isBannerShowing = false;
    if (!_bannerAdUnitId.empty())
        MaxSdk::HideBanner(_bannerAdUnitId);
}

void MaxAdsManager::ReleaseBannerAd() {
    if (!IsInitialized)
        return;
    // Left true, this flag would make the next RequestBannerAd return at once without creating a
    // banner.
    _isBannerLoaded = false;
    _isBannerShowing = false;
    if (!_bannerAdUnitId.empty()) {
        // The extras are stored per ad unit, apart from the banner view, so destroying the banner
        // is not relied on to remove them.
        Sdk::OpenWrapSdk::ClearBannerLocalExtras(_bannerAdUnitId);
        MaxSdk::DestroyBanner(_bannerAdUnitId);
    }
}

} // namespace VelmoMax
