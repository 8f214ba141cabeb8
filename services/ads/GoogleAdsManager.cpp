/*
 * Loads, shows and reports AdMob rewarded, interstitial and banner ads. Init starts the SDK, and
 * OnInitComplete then takes over the configured units and starts the loads that LoadOnInit
 * selects. A request puts a new wrapper in place before it calls the SDK; load results and ad
 * events come back through OnMain callbacks, which update that state and report to OnCallback and,
 * when one is set, to EventHandle. Paid events also go to Firebase. Event handlers hold wrappers
 * or ads weakly, since the ad stores the handlers and a strong reference would keep both alive.
 */
#include "services/ads/GoogleAdsManager.h"

#include <any>

#include "platform/engine/JsonUtil.h"
#include "platform/sdk/FirebaseAnalyticsSdk.h"
#include "platform/sdk/MobileAdsSdk.h"

namespace Velmo::AdMob {

using Ads::Base::AdsMode;
using Ads::Base::HasMode;
using Ads::Base::IntegrationType;

namespace {
constexpr IntegrationType kAdMob = IntegrationType::AdMob;

// The hook's answer as an ad request, or a default request without one.
Sdk::AdRequest RequestFrom(const std::any& custom) {
    // A hook serving this manager must put an Sdk::AdRequest into the std::any; with another type
    // inside, any_cast throws std::bad_any_cast and the request is never sent.
    return custom.has_value() ? std::any_cast<Sdk::AdRequest>(custom) : Sdk::AdRequest{};
}

// Gives "" when no adapter filled the ad, which suits the load report. OptionalInstanceOf keeps
// that case apart as nullopt, so that Paid can substitute its own text.
std::string InstanceOf(const Sdk::AdResponseInfo& info) {
    return info.LoadedAdapterResponseInfo ? info.LoadedAdapterResponseInfo->AdSourceInstanceName : std::string();
}

std::optional<std::string> OptionalInstanceOf(const Sdk::AdResponseInfo& info) {
    if (!info.LoadedAdapterResponseInfo)
        return std::nullopt;
    return info.LoadedAdapterResponseInfo->AdSourceInstanceName;
}
} // namespace

// Start-up.

void GoogleAdsManager::Init() {
    Integration = kAdMob;
    // Set ahead of the early return, so calling Init again while the SDK is still starting changes
    // the auto-load choice and nothing in the SDK.
    EnableAdRewardAutoLoad = EnableAutoLoad;
    if (_isIniting)
        return;
    Sdk::MobileAdsSdk::SetiOSAppPauseOnBackground(true);
    Sdk::AdRequestConfiguration configuration;
    // With TagForConsent set, these four fields keep the defaults of AdRequestConfiguration.
    if (!TagForConsent) {
        configuration.publisherFirstPartyIdEnabled = true;
        configuration.maxAdContentRating = Sdk::AdRequestConfiguration::RATING_UNSPECIFIED;
        configuration.tagForChildDirectedTreatment = Sdk::AdRequestConfiguration::TAG_UNSPECIFIED;
        configuration.tagForUnderAgeOfConsent = Sdk::AdRequestConfiguration::TAG_UNSPECIFIED;
    }
    if (IsTest)
        configuration.testDeviceIds = {Sdk::MobileAdsSdk::androidId.value_or("")};
    // Once the SDK has been started, a further Init skips Initialize and applies the configured
    // units directly.
    if (IsInitialized) {
        OnInitComplete();
    } else {
        _isIniting = true;
        Sdk::MobileAdsSdk::Initialize(OnMain([this] { OnInitComplete(); }));
    }
    Sdk::MobileAdsSdk::SetRequestConfiguration(configuration);
}

void GoogleAdsManager::OnInitComplete() {
    // Both flags change before any request below, because RequestAdReward and
    // RequestInterstitialAd return false while IsInitialized is false.
    _isIniting = false;
    IsInitialized = true;
    if (!AdRewardUnits.empty()) {
        InitRewardedAds(AdRewardUnits);
        // LoadOnInit is a set of bits: with the value 5 (BANNER 1 + REWARDED_VIDEO 4), 5 & 4 is
        // non-zero and the rewarded load starts, while 5 & 2 is 0 and the interstitial waits for
        // an explicit request.
        if (HasMode(LoadOnInit, AdsMode::REWARDED_VIDEO))
            RequestAdReward();
    }
    // Interstitials and banners use the first configured unit; if that one is empty, later entries
    // are not tried and the unit id stays as it was.
    if (!AdInterestUnits.empty() && !AdInterestUnits[0].empty()) {
        adInterstitialUnitID = AdInterestUnits[0];
        if (HasMode(LoadOnInit, AdsMode::INTERSTITIAL))
            RequestInterstitialAd();
    }
    if (!AdBannerUnits.empty() && !AdBannerUnits[0].empty()) {
        adPos = AdPosition::Bottom;
        adBannerUnitID = AdBannerUnits[0];
        IsBannerLoaded = false;
        if (HasMode(LoadOnInit, AdsMode::BANNER))
            RequestBannerAd(AdPosition::Bottom);
    }
    if (IsTest)
        DoActionInMainThread([] { Sdk::MobileAdsSdk::OpenAdInspector(); });
}

void GoogleAdsManager::InitRewardedAds(const std::vector<std::string>& adUnitIds) {
    ClearRewardedAds();
    for (const auto& unit : adUnitIds) {
        adRewardedUnits.push_back(unit);
        // A null slot reserves the place of a unit that has not been requested yet, so
        // InitRewardedAd can later fill it by index. Loops over the slots therefore have to test
        // for null.
        adRewardedAds.push_back(nullptr);
    }
}

void GoogleAdsManager::InitBannerAd(const std::string& adUnitId, AdPosition pos) {
    // Stores the unit and position without loading; RequestBannerAd reads the unit later but takes
    // its position as an argument.
    adBannerUnitID = adUnitId;
    adPos = pos;
    IsBannerLoaded = false;
}

void GoogleAdsManager::ClearAll() {
    ClearRewardedAdUnits();
    ClearRewardedAds();
    ClearInterstitialAd();
    ReleaseBannerAd();
}

// Rewarded.

void GoogleAdsManager::ClearRewardedAds() {
    // Slots may be null, or hold a wrapper whose load is pending or failed and so has no ad; both
    // are skipped. A load still in flight is dealt with in OnRewardedLoadDone, which no longer
    // finds its slot.
    for (const auto& slot : adRewardedAds)
        if (slot && slot->Ad)
            slot->Ad->Destroy();
    adRewardedAds.clear();
}

// Starts a load into slot idx and returns the new wrapper, or null for an empty unit or an index
// outside the slots. An ad already held there is destroyed first, so callers check Busy before
// they come here.
std::shared_ptr<RewardedAdWrapper> GoogleAdsManager::InitRewardedAd(const std::string& unit, int idx) {
    if (unit.empty() || !IsSlot(idx))
        return nullptr;
    auto& held = adRewardedAds[static_cast<std::size_t>(idx)];
    if (held && held->Ad) {
        held->Ad->Destroy();
        held = nullptr;
    }
    // Every load gets its own wrapper, even for the same unit and index. The wrapper's identity is
    // what later tells a current result from an outdated one.
    auto slot = std::make_shared<RewardedAdWrapper>(unit, nullptr, idx);
    slot->IsRequesting = true;
    held = slot;
    Sdk::AdRequest request = RequestFrom(RequestCustomAdReward());
    // The "npa" extra asks Google for non-personalized ads and "rdp" for restricted data
    // processing. They are independent: without either consent both are sent, with both consents
    // neither is.
    if (!_isGDPRConsent)
        request.extras["npa"] = "1";
    if (!_isCCPAConsent)
        request.extras["rdp"] = "1";
    // The callback holds the slot strongly until the load ends. The comparison in
    // OnRewardedLoadDone is thus made with a living object, never with a new wrapper that happens
    // to reuse a freed address.
    Sdk::MobileAdsSdk::LoadRewardedAd(unit, request,
                                      OnMain([this, slot, idx](const std::shared_ptr<Sdk::FullScreenAd>& ad,
                                                               const std::optional<Sdk::AdError>& error) {
                                          OnRewardedLoadDone(slot, idx, ad, error);
                                      }));
    OnCallback("OnRewardedAdStartLoad", unit);
    if (EventHandle)
        EventHandle->OnAdStartToLoad(AdsMode::REWARDED_VIDEO, kAdMob, unit);
    return slot;
}

void GoogleAdsManager::OnRewardedLoadDone(const std::shared_ptr<RewardedAdWrapper>& slot, int idx,
                                          const std::shared_ptr<Sdk::FullScreenAd>& ad,
                                          const std::optional<Sdk::AdError>& error) {
    // Example: slot 0 starts load A, is cleared and set up again, then starts load B. When A
    // arrives, adRewardedAds[0] is B's wrapper, so A's ad is destroyed and no event is sent. The
    // index is tested first because the slots may have been cleared altogether.
    if (!IsSlot(idx) || adRewardedAds[static_cast<std::size_t>(idx)] != slot) {
        // The slot was cleared or loads again: this ad has no place.
        if (ad)
            ad->Destroy();
        return;
    }
    slot->IsRequesting = false;
    // A missing ad counts as a failure even without an error. The wrapper stays in its slot with
    // no ad and with IsRequesting off.
    if (error || !ad) {
        LoadFailed("HandleRewardedAdFailedToLoad", AdsMode::REWARDED_VIDEO, slot->UnitID, error);
        return;
    }
    slot->Ad = ad;
    // Adapter and instance names are copied into the slot, so that the opened, reward and paid
    // reports can use them without asking the ad again.
    slot->AdapterName = ad->GetResponseInfo().MediationAdapterClassName;
    slot->InstanceName = OptionalInstanceOf(ad->GetResponseInfo());
    // Subscribed before the loaded event goes out, so a listener that shows the ad at once misses
    // none of its events.
    SubscribeRewarded(slot, idx);
    Loaded("HandleRewardedAdLoaded", AdsMode::REWARDED_VIDEO, slot->UnitID, ad->GetResponseInfo());
}

void GoogleAdsManager::SubscribeRewarded(const std::shared_ptr<RewardedAdWrapper>& slot, int idx) {
    Sdk::FullScreenAd& ad = *slot->Ad;
    // The ad keeps its handlers; they must not keep its slot (which holds the ad).
    std::weak_ptr<RewardedAdWrapper> weak = slot;
    ad.OnAdFullScreenContentOpened = OnMain([this, weak, idx] {
        if (auto s = weak.lock())
            OnRewardedOpened(s, idx);
    });
    ad.OnAdClicked = OnMain([this, weak] {
        auto s = weak.lock();
        if (!s)
            return;
        OnCallback("HandleRewardAdClicked", s->UnitID);
        if (EventHandle)
            EventHandle->OnAdClicked(AdsMode::REWARDED_VIDEO, kAdMob, s->UnitID);
    });
    ad.OnAdFullScreenContentFailed = OnMain([this, weak](const Sdk::AdError& error) {
        auto s = weak.lock();
        if (!s)
            return;
        OnCallback("HandleRewardedAdFailedToShow", s->UnitID, error.message);
        if (EventHandle)
            EventHandle->OnAdFailedToShow(AdsMode::REWARDED_VIDEO, kAdMob, s->UnitID, error.message, error.ToString(),
                                          error.code);
        IsVideoRewarded = false;
    });
    ad.OnAdFullScreenContentClosed = OnMain([this, weak] {
        auto s = weak.lock();
        if (!s)
            return;
        OnCallback("HandleRewardedAdClosed", s->UnitID);
        if (EventHandle)
            EventHandle->OnAdClosed(AdsMode::REWARDED_VIDEO, kAdMob, s->UnitID);
        // Reset after the listeners have run: while handling the close they can still read from
        // IsVideoRewarded whether the reward was earned.
        IsVideoRewarded = false;
    });
    // The full adapter class name serves both as the reported adapter and as the handler's
    // adapter; banners pass a shortened one to the handler.
    ad.OnAdPaid = OnMain([this, weak](const Sdk::AdValue& value) {
        if (auto s = weak.lock())
            Paid("HandleRewardedAdPaid", AdsMode::REWARDED_VIDEO, s->UnitID, s->AdapterName, s->InstanceName, value,
                 s->AdapterName);
    });
}

// Uses the time an ad is on screen to load another one, so that a follow-up can be ready when it
// closes.
void GoogleAdsManager::OnRewardedOpened(const std::shared_ptr<RewardedAdWrapper>& slot, int idx) {
    if (EnableAdRewardAutoLoad && adRewardedUnits.size() >= 2 && adRewardedAds.size() >= 2) {
        // The first two slots back each other up: idx 0 loads slot 1, idx 1 loads slot 0, and any
        // higher index also loads slot 0. A busy slot is left alone, since InitRewardedAd would
        // destroy its ad.
        const int other = idx == 0 ? 1 : 0;
        if (!Busy(adRewardedAds[static_cast<std::size_t>(other)]))
            InitRewardedAd(adRewardedUnits[static_cast<std::size_t>(other)], other);
    }
    OnCallback("HandleRewardedAdOpening", slot->UnitID, slot->AdapterName);
    if (EventHandle)
        EventHandle->OnAdOpening(AdsMode::REWARDED_VIDEO, kAdMob, slot->UnitID, slot->AdapterName);
}

// True means the request was accepted, not that an ad is ready. One busy slot is enough to start
// nothing new; otherwise the first unit is loaded, and with no units at all the answer is still
// true.
bool GoogleAdsManager::RequestAdReward() {
    if (!IsInitialized)
        return false;
    for (const auto& slot : adRewardedAds)
        if (Busy(slot))
            return true;
    if (!adRewardedUnits.empty())
        InitRewardedAd(adRewardedUnits[0], 0);
    return true;
}

bool GoogleAdsManager::RequestAdReward(const std::string& placement) {
    if (!IsInitialized)
        return false;
    // The search stops at the first match, so a unit listed twice is loaded into its lower index.
    // An unknown placement leaves -1 and is refused.
    int idx = -1;
    for (std::size_t i = 0; i < adRewardedUnits.size(); ++i)
        if (adRewardedUnits[i] == placement) {
            idx = static_cast<int>(i);
            break;
        }
    if (idx < 0)
        return false;
    // Looks through all slots by unit id, not just slot idx, so a busy slot for the same unit
    // elsewhere also prevents a second load.
    for (const auto& slot : adRewardedAds)
        if (slot && slot->UnitID == placement && Busy(slot))
            return true;
    InitRewardedAd(placement, idx);
    return true;
}

bool GoogleAdsManager::IsAdRewardLoaded() {
    if (!IsInitialized)
        return false;
    for (const auto& slot : adRewardedAds)
        if (slot && slot->CanShow())
            return true;
    return false;
}

bool GoogleAdsManager::IsAdRewardLoaded(const std::string& placement) {
    if (!IsInitialized || placement.empty())
        return false;
    // Matches the unit the wrapper was loaded for, and an empty placement matches nothing.
    for (const auto& slot : adRewardedAds)
        if (slot && slot->UnitID == placement && slot->CanShow())
            return true;
    return false;
}

// Dereferences slot->Ad without a test, so callers pass a slot whose CanShow() has just returned
// true. The opening report goes out before Show is called.
bool GoogleAdsManager::ShowSlot(const std::shared_ptr<RewardedAdWrapper>& slot) {
    const std::string adapter = slot->Ad->GetResponseInfo().MediationAdapterClassName;
    OnCallback("OnShowAdReward", slot->UnitID, adapter);
    if (EventHandle)
        EventHandle->OnAdOpening(AdsMode::REWARDED_VIDEO, kAdMob, slot->UnitID, adapter);
    // One reward per show, however often the SDK reports it.
    auto granted = std::make_shared<bool>(false);
    std::weak_ptr<RewardedAdWrapper> weak = slot;
    slot->Ad->Show(OnMain([this, weak, granted](const Sdk::AdReward& reward) {
        auto s = weak.lock();
        if (!s || *granted)
            return;
        *granted = true;
        // Set before the reports, so listeners already see the reward as earned.
        IsVideoRewarded = true;
        OnCallback("HandleUserEarnedReward", s->UnitID, s->AdapterName, reward.Type, reward.Amount);
        if (EventHandle)
            EventHandle->OnEarnReward(AdsMode::REWARDED_VIDEO, kAdMob, s->UnitID, s->AdapterName, reward.Type,
                                      reward.Amount);
    }));
    return true;
}

bool GoogleAdsManager::ShowAdReward() {
    // Cleared even if nothing can be shown, so a reward left from an earlier ad is not taken for
    // this attempt.
    IsVideoRewarded = false;
    if (!IsInitialized)
        return false;
    // Slots are tried in index order and the first showable one wins, so lower indexes have
    // priority.
    for (const auto& slot : adRewardedAds)
        if (slot && slot->CanShow())
            return ShowSlot(slot);
    // This attempt still returns false; the load started here serves a later one.
    if (EnableAdRewardAutoLoad)
        RequestAdReward();
    return false;
}

bool GoogleAdsManager::ShowAdReward(const std::string& placement) {
    if (!IsInitialized)
        return false;
    for (const auto& slot : adRewardedAds)
        if (slot && slot->UnitID == placement && slot->CanShow())
            return ShowSlot(slot);
    // Reloads the requested placement and not the first unit; a placement missing from the unit
    // list is refused there.
    if (EnableAdRewardAutoLoad)
        RequestAdReward(placement);
    return false;
}

// Interstitial.

void GoogleAdsManager::ClearInterstitialAd() {
    if (adInterstitial && adInterstitial->Ad)
        adInterstitial->Ad->Destroy();
    adInterstitial = nullptr;
    // With the unit id gone, RequestInterstitialAd() returns false until a unit is set again, and
    // a load still in flight finds no wrapper and has its ad destroyed.
    adInterstitialUnitID.clear();
}

// Returns true when a load was started or a showable ad is already held; a showable ad is kept
// rather than replaced.
bool GoogleAdsManager::RequestInterstitialAd() {
    if (!IsInitialized || adInterstitialUnitID.empty())
        return false;
    if (adInterstitial && adInterstitial->CanShow())
        return true;
    // An ad held at this point can no longer be shown, so it is destroyed before its wrapper is
    // replaced.
    if (adInterstitial && adInterstitial->Ad)
        adInterstitial->Ad->Destroy();
    const std::string unit = adInterstitialUnitID;
    adInterstitial = std::make_shared<InterstitialAdWrapper>(unit, nullptr);
    // Wrapper and flag are in place before the SDK call, because the load result is written into
    // whatever adInterstitial holds at that time.
    adInterstitial->IsRequesting = true;
    const Sdk::AdRequest request = RequestFrom(RequestCustomInterstitialAd());
    Sdk::MobileAdsSdk::LoadInterstitialAd(
        unit, request,
        OnMain([this](const std::shared_ptr<Sdk::FullScreenAd>& ad, const std::optional<Sdk::AdError>& error) {
            OnInterstitialLoadDone(ad, error);
        }));
    OnCallback("OnInterstitialAdStartLoad", unit);
    if (EventHandle)
        EventHandle->OnAdStartToLoad(AdsMode::INTERSTITIAL, kAdMob, unit);
    return true;
}

bool GoogleAdsManager::RequestInterstitialAd(const std::string& placement) {
    // The placement stays the current unit, so later calls without an argument use it too.
    adInterstitialUnitID = placement;
    return RequestInterstitialAd();
}

void GoogleAdsManager::OnInterstitialLoadDone(const std::shared_ptr<Sdk::FullScreenAd>& ad,
                                              const std::optional<Sdk::AdError>& error) {
    // The local reference keeps the wrapper alive to the end of this method, even if a listener
    // called below clears or replaces adInterstitial.
    const std::shared_ptr<InterstitialAdWrapper> current = adInterstitial;
    if (!current) {
        // Cleared meanwhile.
        if (ad)
            ad->Destroy();
        return;
    }
    current->IsRequesting = false;
    if (error || !ad) {
        LoadFailed("HandleInterstitialFailedToLoad", AdsMode::INTERSTITIAL, current->UnitID, error);
        return;
    }
    // A second load in flight fills the same wrapper; the ad it replaces is let go.
    if (current->Ad && current->Ad != ad)
        current->Ad->Destroy();
    current->Ad = ad;
    SubscribeInterstitial(current);
    Loaded("HandleInterstitialLoaded", AdsMode::INTERSTITIAL, current->UnitID, ad->GetResponseInfo());
}

void GoogleAdsManager::SubscribeInterstitial(const std::shared_ptr<InterstitialAdWrapper>& current) {
    Sdk::FullScreenAd& ad = *current->Ad;
    // Handlers watch the ad itself, not the wrapper, and carry their own copy of the unit. Closed
    // and clicked events can therefore still be reported after the wrapper has been replaced.
    std::weak_ptr<Sdk::FullScreenAd> weak = current->Ad;
    const std::string unit = current->UnitID;
    ad.OnAdFullScreenContentOpened = OnMain([this, weak, unit] {
        auto live = weak.lock();
        const std::string adapter = live ? live->GetResponseInfo().MediationAdapterClassName : std::string();
        OnCallback("HandleInterstitialOpened", unit, adapter);
        if (EventHandle)
            EventHandle->OnAdOpening(AdsMode::INTERSTITIAL, kAdMob, unit, adapter);
    });
    ad.OnAdFullScreenContentClosed = OnMain([this, unit] {
        OnCallback("HandleInterstitialClosed");
        if (EventHandle)
            EventHandle->OnAdClosed(AdsMode::INTERSTITIAL, kAdMob, unit);
    });
    ad.OnAdClicked = OnMain([this, unit] {
        OnCallback("HandleInterstitialClicked");
        if (EventHandle)
            EventHandle->OnAdClicked(AdsMode::INTERSTITIAL, kAdMob, unit);
    });
    ad.OnAdFullScreenContentFailed = OnMain([this, unit](const Sdk::AdError& error) {
        OnCallback("HandleInterstitialFailedToShow", error.ToString());
        if (EventHandle)
            EventHandle->OnAdFailedToShow(AdsMode::INTERSTITIAL, kAdMob, unit, error.message, error.ToString(),
                                          error.code);
    });
    ad.OnAdPaid = OnMain([this, weak](const Sdk::AdValue& value) {
        auto live = weak.lock();
        // If the ad is already gone, the payment is still reported, with default response info
        // instead of the ad's own.
        const Sdk::AdResponseInfo info = live ? live->GetResponseInfo() : Sdk::AdResponseInfo{};
        Paid("HandleInterstitialPaidEvent", AdsMode::INTERSTITIAL, adInterstitialUnitID, info.MediationAdapterClassName,
             OptionalInstanceOf(info), value, info.MediationAdapterClassName);
    });
}

bool GoogleAdsManager::IsInterstitialAdLoaded() {
    return IsInitialized && adInterstitial && adInterstitial->CanShow();
}

bool GoogleAdsManager::ShowInterstitialAd() {
    if (!adInterstitial || !adInterstitial->CanShow())
        return false;
    // Opening and closing are reported by the handlers set in SubscribeInterstitial, not here.
    adInterstitial->Ad->Show();
    return true;
}

// Banner.

bool GoogleAdsManager::RequestBannerAd(AdPosition position) {
    // An empty unit is refused before the current banner is touched, so a failed call leaves that
    // banner as it is.
    if (adBannerUnitID.empty())
        return false;
    // Each request builds a new view, so the old one is destroyed first; otherwise two banners
    // would exist at once.
    if (bannerView && bannerView->Ad)
        ReleaseBannerAd();
    const Sdk::AdSize size = Sdk::AdSize::CurrentOrientationAnchoredAdaptive(Sdk::AdSize::FullWidth);
    auto view = Sdk::MobileAdsSdk::CreateBannerView(adBannerUnitID, size, static_cast<int>(position));
    auto banner = std::make_shared<BannerViewWrapper>(adBannerUnitID, view);
    // Handlers and bannerView must both be set before LoadAd: the handlers accept events just from
    // the wrapper stored in bannerView, and a result arriving earlier would be dropped.
    SubscribeBanner(banner);
    banner->IsRequesting = true;
    bannerView = banner;
    view->LoadAd(RequestFrom(RequestCustomBannerAd(position)));
    OnCallback("OnBannerAdStartLoad", banner->UnitID);
    if (EventHandle)
        EventHandle->OnAdStartToLoad(AdsMode::BANNER, kAdMob, banner->UnitID);
    return true;
}

void GoogleAdsManager::SubscribeBanner(const std::shared_ptr<BannerViewWrapper>& banner) {
    Sdk::BannerView& view = *banner->Ad;
    // Events of a banner that was released or replaced meanwhile are dropped.
    std::weak_ptr<BannerViewWrapper> weak = banner;
    auto current = [this, weak]() -> std::shared_ptr<BannerViewWrapper> {
        auto live = weak.lock();
        // Alive is not enough, since a queued callback or another holder may keep an old wrapper
        // for a while; it must also be the one in bannerView.
        return live && live == bannerView ? live : nullptr;
    };
    view.OnBannerAdLoaded = OnMain([this, current] {
        if (auto b = current()) {
            b->IsRequesting = false;
            IsBannerLoaded = true;
            Loaded("HandleOnAdLoaded", AdsMode::BANNER, b->UnitID, b->Ad->GetResponseInfo());
        }
    });
    view.OnBannerAdLoadFailed = OnMain([this, current](const Sdk::AdError& error) {
        if (auto b = current()) {
            b->IsRequesting = false;
            // A failure after an earlier success, such as a failed refresh, also makes
            // IsBannerAdLoaded false, although the view is kept.
            IsBannerLoaded = false;
            LoadFailed("HandleOnAdFailedToLoad", AdsMode::BANNER, b->UnitID, error);
        }
    });
    view.OnAdFullScreenContentOpened = OnMain([this, current] {
        if (auto b = current()) {
            OnCallback("HandleOnAdOpened");
            if (EventHandle)
                EventHandle->OnAdOpening(AdsMode::BANNER, kAdMob, b->UnitID, "");
        }
    });
    view.OnAdClicked = OnMain([this, current] {
        if (auto b = current()) {
            OnCallback("HandleOnAdClicked");
            if (EventHandle)
                EventHandle->OnAdClicked(AdsMode::BANNER, kAdMob, b->UnitID);
        }
    });
    view.OnAdFullScreenContentClosed = OnMain([this, current] {
        if (auto b = current()) {
            OnCallback("HandleOnAdClosed");
            if (EventHandle)
                EventHandle->OnAdClosed(AdsMode::BANNER, kAdMob, b->UnitID);
        }
    });
    view.OnAdPaid = OnMain([this, current](const Sdk::AdValue& value) {
        if (auto b = current()) {
            const Sdk::AdResponseInfo info = b->Ad->GetResponseInfo();
            // The callback and the revenue log get the full adapter class name, the event handler
            // the name shortened by GetSimpleMediationName.
            Paid("HandleBannerPaid", AdsMode::BANNER, adBannerUnitID, info.MediationAdapterClassName,
                 OptionalInstanceOf(info), value, GetSimpleMediationName(info.MediationAdapterClassName));
        }
    });
}

bool GoogleAdsManager::IsBannerAdLoaded() {
    // Hiding does not touch IsBannerLoaded, so a loaded banner still counts as loaded while
    // hidden.
    return bannerView && bannerView->Ad && IsBannerLoaded;
}

void GoogleAdsManager::ReleaseBannerAd() {
    IsBannerLoaded = false;
    if (bannerView && bannerView->Ad) {
        bannerView->Ad->Destroy();
        // Clearing the pointer is also what silences events of this banner that are still under
        // way. Without a view, this method just resets the loaded flag.
        bannerView = nullptr;
    }
}

void GoogleAdsManager::HideBanner() {
    if (bannerView && bannerView->Ad)
        bannerView->Ad->Hide();
}

void GoogleAdsManager::ShowBanner() {
    // Returns silently without a view, but does not ask whether loading has finished, so the
    // adapter name may come from a view that has no ad yet.
    if (!bannerView || !bannerView->Ad)
        return;
    const std::string adapter = bannerView->Ad->GetResponseInfo().MediationAdapterClassName;
    OnCallback("OnShowBanner", bannerView->UnitID, adapter);
    if (EventHandle)
        EventHandle->OnAdOpening(AdsMode::BANNER, kAdMob, bannerView->UnitID, adapter);
    bannerView->Ad->Show();
}

// Shared steps.

void GoogleAdsManager::LoadFailed(const char* funcName, AdsMode kind, const std::string& unit,
                                  const std::optional<Sdk::AdError>& error) {
    // Without an error object, as when the SDK returns neither ad nor error, a default AdError
    // fills the report, so listeners receive the same arguments in either case.
    const Sdk::AdError e = error.value_or(Sdk::AdError{});
    OnCallback(funcName, unit, e.domain, e.message, e.responseInfo, std::to_string(e.code));
    if (EventHandle)
        EventHandle->OnAdFailedToLoad(kind, kAdMob, unit, e.message, e.responseInfo, e.code);
}

void GoogleAdsManager::Loaded(const char* funcName, AdsMode kind, const std::string& unit,
                              const Sdk::AdResponseInfo& info) {
    // Without a loaded adapter entry the latency is reported as 0.0, which then means unknown
    // rather than instant.
    const double latency =
        info.LoadedAdapterResponseInfo ? static_cast<double>(info.LoadedAdapterResponseInfo->LatencyMillis) : 0.0;
    OnCallback(funcName, unit, info.MediationAdapterClassName, InstanceOf(info), latency);
    if (EventHandle)
        EventHandle->OnAdLoaded(kind, kAdMob, unit, info.MediationAdapterClassName);
}

// Common end of the paid events of all three kinds: script callback first, then the analytics log,
// then the event handler. The handler gets the raw value together with AdValueK and does its own
// scaling.
void GoogleAdsManager::Paid(const char* funcName, AdsMode kind, const std::string& unit, const std::string& adapter,
                            const std::optional<std::string>& instance, const Sdk::AdValue& value,
                            const std::string& handleAdapter) {
    const std::string precision = std::to_string(value.Precision);
    OnCallback(funcName, unit, adapter, std::to_string(value.Value), "", value.CurrencyCode, precision);
    LogRevenueEvent(adapter, unit, instance.value_or("No instance_name"), value.Value, value.CurrencyCode);
    if (EventHandle)
        EventHandle->OnAdPaid(kind, kAdMob, unit, handleAdapter, value.Value, value.CurrencyCode, precision, AdValueK);
}

void GoogleAdsManager::LogRevenueEvent(const std::string& adapter, const std::string& unit, const std::string& instance,
                                       std::int64_t value, const std::string& currency) {
    if (!enabledAdImpressionRevenueLog)
        return;
    try {
        Engine::Json parameters = Engine::Json::object();
        parameters["ad_platform"] = "AdMob";
        parameters["ad_source"] = adapter;
        parameters["ad_unit_name"] = instance;
        parameters["ad_format"] = unit;
        parameters["currency"] = currency;
        // AdValueK is the divisor that turns the raw value into a currency amount: 2500 with
        // AdValueK 1000 gives 2.5. The cast comes before the division to keep the fraction, and a
        // divisor of zero or less yields 0.0.
        parameters["value"] = AdValueK > 0 ? static_cast<double>(value) / AdValueK : 0.0;
        Sdk::FirebaseAnalyticsSdk::LogEvent("Ad_Impression_Revenue", std::move(parameters));
    } catch (...) {
        // analytics must never break an ad
    }
}

} // namespace Velmo::AdMob
