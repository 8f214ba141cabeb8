/*
 * Exercises the MAX ads back end against a fake SDK that records its calls as strings and lets a
 * test raise its events. Requests go from MaxAdsManager to the SDK; events come back on a foreign
 * thread, wait for the next frame and then reach both the script callbacks, recorded in got, and
 * the RecordingHandle. Units are lists in which the last one is the floor: it is the one the
 * custom hook is asked about and the one that no-fill back-off spares. The last two tests put
 * Amazon bidding in the hook's place, where a bid's answer triggers the load. SDK fakes, clock and
 * hook instances are static, so SetUp resets them before each test.
 */
#include <any>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/AmazonAdsSdk.h"
#include "platform/sdk/FirebaseAnalyticsSdk.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/sdk/OpenWrapSdk.h"
#include "services/PrivacyTermHelper.h"
#include "services/ads/CustomMaxAdRequest.h"
#include "services/ads/MaxAdsManager.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using namespace Velmo::Ads::Base;
using AdsTest::RecordingHandle;
using Sdk::MaxSdk;
using VelmoMax::MaxAdsManager;

// The mixed-case names are deliberate input: the checks below show which outputs shorten or
// lower-case them and which pass them on as they are.
Sdk::MaxAdInfo AdInfo(const std::string& network = "AppLovin", double revenue = 0.0) {
    Sdk::MaxAdInfo info;
    info.NetworkName = network;
    info.AdFormat = "REWARDED";
    info.Revenue = revenue;
    info.RevenuePrecision = "exact";
    return info;
}

Sdk::MaxErrorInfo NoFill() {
    return {Sdk::MaxErrorInfo::NoFill, "No fill"};
}

// Counts a hook's questions and answers none, so the back end loads itself.
class CountingHook : public IVelmoAdCustomRequest {
public:
    // Requests are counted per kind, but impressions adds up all three kinds.
    int rewarded = 0, interstitial = 0, banner = 0, impressions = 0;
    std::string Name() const override { return "count"; }
    // The comma operator counts first and then returns an empty any, which leaves the loading to
    // the back end.
    std::any RequestCustomAdReward() override { return ++rewarded, std::any(); }
    std::any RequestCustomInterstitialAd() override { return ++interstitial, std::any(); }
    std::any RequestCustomBannerAd(AdPosition) override { return ++banner, std::any(); }
    void OnRewardAdImpressionReady() override { ++impressions; }
    void OnInterstAdImpressionReady() override { ++impressions; }
    void OnBannerAdImpressionReady() override { ++impressions; }
};

class MaxAds : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MaxSdk::Reset();
        Sdk::AmazonAdsSdk::Reset();
        Sdk::OpenWrapSdk::Reset();
        Sdk::FirebaseAnalyticsSdk::Reset();
        AdMediationNames::Reset();
        PrivacyTermHelper::Reset();
        CustomMaxAdRequest::ResetInstances();
        // Back-off is measured on this clock, so a test passes time by adding to nowMs instead of
        // waiting.
        Engine::DateTime::SetOverride([this] { return nowMs; });
        MaxAdsManager::ResetBackOffClock();
        ads = MaxAdsManager::Instance();
        // Handle and callbacks are attached before InitAds, so events from the very first load are
        // recorded too.
        ads->EventHandle = handle;
        AdsTest::RecordCallbacks(ads, got);
    }
    void TearDown() override {
        MaxSdk::Reset();
        // The override captures this fixture, so it must be removed before the fixture is
        // destroyed.
        Engine::DateTime::SetOverride(nullptr);
        MaxAdsManager::ResetBackOffClock();
        EngineTest::TearDown();
    }
    // Started and ready; nothing loaded unless loadOnInit asks.
    void Start(std::vector<std::string> rewarded, std::vector<std::string> inter = {},
               std::vector<std::string> banner = {}, AdsMode loadOnInit = AdsMode::NONE, bool autoLoad = false) {
        ads->InitAds("sdk-key", std::move(rewarded), std::move(inter), std::move(banner), autoLoad, loadOnInit);
        // The ready event comes from another thread and is joined first, so it is already waiting
        // when the frame picks it up.
        std::thread([] { MaxSdk::RaiseSdkInitialized(); }).join();
        Frames(1);
        // A failed ASSERT leaves this helper but not the calling test, which goes on and fails in
        // its later checks.
        ASSERT_TRUE(ads->IsInitialized);
    }
    // An SDK event raised on the SDK's own thread; the back end sees it on the next frame.
    template <typename F>
    void OnSdkThread(F f) {
        // Joining before the frame makes sure that the events raised by f have been queued, and
        // lets f capture the test's locals by reference.
        std::thread(f).join();
        Frames(1);
    }
    // Compares whole strings and counts from the last ClearCalls. RecordingHandle's Count differs:
    // it also accepts part of a line, such as "paid:".
    int Count(const std::string& call) const {
        const auto calls = MaxSdk::Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    bool Got(const std::string& line) const { return std::find(got.begin(), got.end(), line) != got.end(); }

    // An arbitrary start in milliseconds; the tests rely on differences.
    std::int64_t nowMs = 1'000'000'000;
    MaxAdsManager* ads = nullptr;
    std::shared_ptr<RecordingHandle> handle = std::make_shared<RecordingHandle>();
    std::vector<std::string> got;
};

TEST_F(MaxAds, StartUpLoadsOnlyConfiguredKindsAndAsksTheHookForTheFloor) {
    Engine::PlayerPrefs::SetString("User_ID", "u42");
    auto hook = std::make_shared<CountingHook>();
    ads->SetCustomRequest(hook);
    // Interstitials are asked for but have no units, so AdsUnitMode keeps the rewarded bit alone
    // and the hook gets no interstitial question.
    ads->InitAds("sdk-key", {"r0", "r1"}, {}, {}, false, AdsMode::REWARDED_VIDEO | AdsMode::INTERSTITIAL);
    EXPECT_EQ(ads->Integration, IntegrationType::Max);
    EXPECT_EQ(ads->AdsUnitMode, AdsMode::REWARDED_VIDEO);
    // No stored consents: neither consent flag is set.
    EXPECT_EQ(MaxSdk::Calls(), (std::vector<std::string>{"SetSdkKey:sdk-key", "SetUserId:u42", "InitializeSdk"}));
    EXPECT_FALSE(ads->RequestAdReward()); // not ready yet
    ads->Init();                          // a second start before the SDK is ready
    // Drops the calls made so far, so the list checked after the ready event holds nothing but
    // loads. Each unit appears there once although Init ran twice.
    MaxSdk::ClearCalls();

    std::thread([] { MaxSdk::RaiseSdkInitialized(); }).join();
    EXPECT_FALSE(ads->IsInitialized); // ready is seen on the main thread
    Frames(1);
    EXPECT_TRUE(ads->IsInitialized);
    EXPECT_EQ(MaxSdk::Calls(), (std::vector<std::string>{"LoadRewardedAd:r0", "LoadRewardedAd:r1"}));
    // Two units load but the hook is asked once, for the floor r1.
    EXPECT_EQ(hook->rewarded, 1);
    EXPECT_EQ(hook->interstitial, 0);
    EXPECT_TRUE(ads->IsRewardRequesting(0) && ads->IsRewardRequesting(1));
    // The start-load callbacks are checked after one more frame than the SDK calls, since the
    // loads themselves began during the previous frame.
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"OnRewardedAdStartLoad|r0", "OnRewardedAdStartLoad|r1"}));
    EXPECT_EQ(handle->Count("start:4:"), 2);
}

TEST_F(MaxAds, ConsentFlagsFollowStoredUsercentricsConsentsAndTestModeOpensTheDebugger) {
    // One stored consent is enough for both flags to be sent; with none stored, the start-up test
    // sees neither.
    PrivacyTermHelper::SaveUCConsents({{"t1", true}});
    ads->SetGDPRConsent(false);
    ads->SetCCPAConsent(true);
    ads->SetTest(true);
    Start({"r0"}, {"i0"}, {"b0"}, AdsMode::REWARDED_VIDEO | AdsMode::INTERSTITIAL | AdsMode::BANNER);
    const auto calls = MaxSdk::Calls();
    EXPECT_EQ(calls[0], "SetVerboseLogging:true");
    EXPECT_EQ(calls[1], "SetHasUserConsent:false");
    // The CCPA consent is passed on inverted: consent true becomes do-not-sell false.
    EXPECT_EQ(calls[2], "SetDoNotSell:false");
    EXPECT_EQ(calls.back(), "ShowMediationDebugger");
    // Counts cannot be negative, so a sum of 0 proves that neither unit was loaded.
    EXPECT_EQ(Count("LoadRewardedAd:r0") + Count("LoadInterstitial:i0"), 0); // test mode preloads nothing
    EXPECT_EQ(ads->AdsUnitMode, AdsMode::REWARDED_VIDEO | AdsMode::INTERSTITIAL | AdsMode::BANNER);
    EXPECT_EQ(ads->bannerAdUnitId(), "b0");
    // Each kind's events are subscribed once, however often Init runs.
    ads->Init();
    EXPECT_EQ(MaxSdk::Rewarded().LoadedHandlers(), 1u);
    EXPECT_EQ(MaxSdk::Interstitial().LoadedHandlers(), 1u);
    EXPECT_EQ(MaxSdk::Banner().LoadedHandlers(), 1u);
}

TEST_F(MaxAds, NoFillBackOffSkipsAUnitButNeverTheFloor) {
    Start({"r0", "r1"});
    // With the values 2 and 5, a second no-fill takes a unit out of bulk requests, and the
    // cool-down after the first one ends somewhere between the 4 and 6 seconds tried below.
    ads->SetAutoLoadConfig(AdsMode::NONE, 2, 5, true);
    ASSERT_TRUE(ads->RequestAdReward());
    OnSdkThread([] {
        MaxSdk::Rewarded().RaiseLoadFailed("r0", NoFill());
        MaxSdk::Rewarded().RaiseLoadFailed("r1", NoFill());
    });
    // The failure both counts and ends the request; a unit still marked as requesting could not be
    // asked again.
    EXPECT_EQ(ads->RewardNoFillCount(0), 1);
    EXPECT_FALSE(ads->IsRewardRequesting(0));
    EXPECT_TRUE(Got("HandleRewardedAdFailedToLoad|r0||No fill|MaxError(code=204, message=No fill)|NoFill"));
    EXPECT_EQ(handle->Count("loadFailed:4:r0|No fill|"), 1);

    nowMs += 4'000; // inside the cool-down: only the floor is asked
    MaxSdk::ClearCalls();
    ads->RequestAdReward();
    // The floor r1 had a no-fill at the same moment as r0 but is requested all the same, so a bulk
    // request still has a unit to try.
    EXPECT_EQ(MaxSdk::Calls(), std::vector<std::string>{"LoadRewardedAd:r1"});
    EXPECT_TRUE(ads->CheckNeedRequestAdReward(true)); // the floor is requesting
    EXPECT_FALSE(ads->CheckNeedRequestAdReward(false));

    // 4,000 + 2,000 ms since the failure. The clock also counts the time spent before the skipped
    // request, which did not restart the cool-down.
    nowMs += 2'000; // past it: unit 0 loads again and fails a second time
    ads->RequestAdReward();
    EXPECT_EQ(Count("LoadRewardedAd:r0"), 1);
    OnSdkThread([] {
        MaxSdk::Rewarded().RaiseLoadFailed("r0", NoFill());
        MaxSdk::Rewarded().RaiseLoadFailed("r1", {-1000, "offline"}); // another code never counts
    });
    // r1 still stands at its first no-fill, because code -1000 is not NoFill. The same step gave
    // r0 its second one, which reaches the limit of 2.
    EXPECT_EQ(ads->RewardNoFillCount(1), 1);
    // Far longer than any cool-down here, so r0 staying away can be put down to its count and not
    // to the time.
    nowMs += 60'000;
    MaxSdk::ClearCalls();
    ads->RequestAdReward();
    EXPECT_EQ(MaxSdk::Calls(), std::vector<std::string>{"LoadRewardedAd:r1"}); // unit 0 is out for good

    // A direct request still loads it; its success resets the count.
    ASSERT_TRUE(ads->RequestAdReward("r0"));
    EXPECT_EQ(Count("LoadRewardedAd:r0"), 1);
    OnSdkThread([] { MaxSdk::Rewarded().RaiseLoaded("r0", AdInfo()); });
    EXPECT_EQ(ads->RewardNoFillCount(0), 0);
    EXPECT_TRUE(Got("HandleRewardedAdLoaded|r0|applovin|REWARDED|0"));
    // An id that is not in the configured list is refused.
    EXPECT_FALSE(ads->RequestAdReward("nope"));
}

TEST_F(MaxAds, ShowingAndReloadingAfterClose) {
    Start({"r0", "r1"}, {"i0", "i1"}, {}, AdsMode::NONE, true);
    ads->SetAutoLoadConfig(AdsMode::REWARDED_VIDEO | AdsMode::INTERSTITIAL, 2, 5, false);
    EXPECT_FALSE(ads->ShowAdReward()); // nothing ready: nothing shown
    EXPECT_FALSE(ads->ShowInterstitialAd());
    // In each kind one unit is ready: the floor r1 for rewarded and the first unit i0 for
    // interstitial. Showing has to find that unit by itself, as no id is passed.
    MaxSdk::SetReady("r1", true);
    MaxSdk::SetReady("i0", true);
    EXPECT_TRUE(ads->IsAdRewardLoaded());
    EXPECT_FALSE(ads->IsAdRewardLoaded("r0"));
    EXPECT_TRUE(ads->ShowAdReward());
    EXPECT_TRUE(ads->ShowInterstitialAd());
    EXPECT_EQ(Count("ShowRewardedAd:r1") + Count("ShowInterstitial:i0"), 2);

    MaxSdk::ClearCalls();
    // Closing the floor r1 reloads r0 and r1, while closing i0 reloads i0 alone and leaves i1 out.
    // The order of the calls follows the order of the events.
    OnSdkThread([] {
        Sdk::MaxAdInfo info = AdInfo("Google AdMob");
        MaxSdk::Rewarded().RaiseDisplayed("r1", info);
        MaxSdk::Rewarded().RaiseReceivedReward("r1", {"coins", 5}, info);
        MaxSdk::Rewarded().RaiseHidden("r1", info);     // the floor: a bulk request
        MaxSdk::Interstitial().RaiseHidden("i0", info); // not the floor: that unit only
    });
    EXPECT_EQ(MaxSdk::Calls(),
              (std::vector<std::string>{"LoadRewardedAd:r0", "LoadRewardedAd:r1", "LoadInterstitial:i0"}));
    // Scripts get the network as "admob", while the handle below gets the full "Google AdMob" for
    // the same reward.
    EXPECT_TRUE(Got("HandleRewardedAdOpening|r1|admob"));
    EXPECT_TRUE(Got("HandleUserEarnedReward|r1|admob|coins|5"));
    EXPECT_TRUE(Got("HandleRewardedAdClosed|Google AdMob")); // a unit-shaped argument: not shortened
    EXPECT_TRUE(Got("HandleInterstitialClosed"));
    EXPECT_EQ(handle->Count("reward:4:r1|Google AdMob|coins|5"), 1);

    // A failed show reloads the unit when auto-load is on; an interstitial one reloads nothing.
    MaxSdk::ClearCalls();
    OnSdkThread([] {
        // r0 is still requesting after the bulk reload above. This failure ends that request, so
        // the failed show that follows can load r0 again.
        MaxSdk::Rewarded().RaiseLoadFailed("r0", {-1, "x"});
        MaxSdk::Rewarded().RaiseDisplayFailed("r0", {-23, "Showing"}, AdInfo());
        MaxSdk::Interstitial().RaiseDisplayFailed("i1", {-23, "Showing"}, AdInfo());
    });
    EXPECT_EQ(MaxSdk::Calls(), std::vector<std::string>{"LoadRewardedAd:r0"});
    // The error text arrives in lower case here, unlike the load failure message in the back-off
    // test.
    EXPECT_TRUE(Got("HandleRewardedAdFailedToShow|r0|maxerror(code=-23, message=showing)"));
    EXPECT_TRUE(Got("HandleInterstitialFailedToShow"));
}

TEST_F(MaxAds, PaidImpressionsRoundHalvesToEvenAndLogWithoutDuplicates) {
    Start({"r0"}, {"i0"}, {"b0"});
    ads->enabledAdImpressionRevenueLog = true;
    auto hook = std::make_shared<CountingHook>();
    ads->SetCustomRequest(hook);
    // One loaded, non-bidding AdMob line. This makes the rewarded impression a duplicate that is
    // kept out of "ad_impression".
    Sdk::MaxWaterfallInfo waterfall{"wf", 30, {{Sdk::MaxWaterfallInfo::LoadState::AdLoaded, false, "Google AdMob"}}};
    OnSdkThread([&] {
        Sdk::MaxAdInfo a = AdInfo("Google AdMob", 0.0000125);
        a.WaterfallInfo = waterfall;
        // The SDK passes a pointer to a local that is gone before the next frame, so the back end
        // has to copy what it needs while the event is raised.
        MaxSdk::Rewarded().RaiseRevenuePaid("r0", &a);
        Sdk::MaxAdInfo b = AdInfo("AppLovin", 0.0000135);
        MaxSdk::Interstitial().RaiseRevenuePaid("i0", &b);
        MaxSdk::Banner().RaiseRevenuePaid("b0", nullptr); // no ad information: ignored
    });
    // Revenue is reported in millionths: 0.0000125 is 12.5 and rounds to the even 12, while
    // 0.0000135 is 13.5 and rounds to the even 14. Ordinary rounding would give 13 for the first.
    EXPECT_TRUE(Got("HandleRewardedAdPaid|r0|admob|12|0|USD|exact"));
    EXPECT_TRUE(Got("HandleInterstitialPaidEvent|i0|applovin|14|0|USD|exact"));
    EXPECT_EQ(handle->Count("paid:4:r0|admob|12|USD|exact|1000000|2"), 1);
    // The banner event without ad information reaches neither the handle nor the hook, so both
    // counts stay at 2.
    EXPECT_EQ(handle->Count("paid:"), 2);
    EXPECT_EQ(hook->impressions, 2);
    const auto events = Sdk::FirebaseAnalyticsSdk::Logged();
    // Both impressions log "Ad_Impression_Revenue", and the AppLovin one adds "ad_impression",
    // which makes three.
    ASSERT_EQ(events.size(), 3u); // the AdMob waterfall line is no "ad_impression"
    EXPECT_EQ(events[0].name, "Ad_Impression_Revenue");
    EXPECT_EQ(events[1].name, "ad_impression");
    // Analytics gets the unrounded revenue, 1.35e-05, and not the 14 millionths sent to the
    // scripts. Comparing the dumped text also fixes the order of the parameters.
    EXPECT_EQ(events[1].parameters.dump(),
              R"({"ad_platform":"AppLovin","ad_source":"AppLovin","ad_unit_name":"i0","ad_format":"REWARDED",)"
              R"("currency":"USD","value":1.35e-05})");

    // A failing analytics SDK still lets the scripts and the handle hear of it.
    Sdk::FirebaseAnalyticsSdk::failWith = "down";
    // 0.5 becomes 500000 millionths, and the callback must still arrive when logging fails.
    OnSdkThread([] {
        Sdk::MaxAdInfo c = AdInfo("AppLovin", 0.5);
        MaxSdk::Banner().RaiseRevenuePaid("b0", &c);
    });
    EXPECT_TRUE(Got("HandleBannerPaid|b0|applovin|500000|0|USD|exact"));
}

TEST_F(MaxAds, DuplicateAdapterCheck) {
    using LS = Sdk::MaxWaterfallInfo::LoadState;
    // The first line is a failed bidding one, so the check has to pass over it and judge the
    // second line, whose state and bidding flag vary.
    auto wf = [](LS state, bool bidding) {
        return Sdk::MaxWaterfallInfo{"wf", 1, {{LS::FailedToLoad, true, "x"}, {state, bidding, "y"}}};
    };
    struct Case {
        std::string network;
        std::optional<Sdk::MaxWaterfallInfo> waterfall;
        // Matched by position with ExcludeDuplicateAdapters. With "bidding" at entry 1, a loaded
        // AdMob line is excluded unless it is a bidding one; with "ALL" there, a bidding line is
        // excluded as well. Without a loaded line or a waterfall nothing is excluded.
        std::vector<std::string> instances;
        bool excluded;
    } cases[] = {
        {"Google AdMob", wf(LS::AdLoaded, false), {"bidding", "bidding", "bidding"}, true},
        {"Google AdMob", wf(LS::AdLoaded, true), {"bidding", "bidding", "bidding"}, false},
        {"Google AdMob", wf(LS::AdLoaded, true), {"bidding", "ALL"}, true},
        {"Google AdMob", wf(LS::AdLoaded, true), {"all"}, false}, // "admob" is entry 1, with no instance name
        {"Google AdMob", wf(LS::AdLoadNotAttempted, false), {"bidding"}, false},
        {"Google AdMob", std::nullopt, {"bidding"}, false},
        {"AppLovin", wf(LS::AdLoaded, false), {"bidding"}, false},
        {"", wf(LS::AdLoaded, false), {"bidding"}, false},
    };
    for (const auto& c : cases) {
        ads->ExcludeInstanceNames = c.instances;
        EXPECT_EQ(ads->CheckIsExcludeAdapter(c.network, c.waterfall), c.excluded) << c.network;
    }
    // With no adapters listed, the network and waterfall of the first case are no longer excluded.
    ads->ExcludeDuplicateAdapters.clear();
    EXPECT_FALSE(ads->CheckIsExcludeAdapter("Google AdMob", wf(LS::AdLoaded, false)));
}

TEST_F(MaxAds, BannerRequestLayoutShowAndRelease) {
    EXPECT_FALSE(ads->RequestBannerAd(AdPosition::Top)); // before the SDK is ready
    Start({}, {}, {"b0"});
    // The numbers below fit two pixels per dp: the 1080 pixel screen is 540 dp wide, and a width
    // of 200 is 100 dp.
    ads->SetScreenResolution(1080, 1920);
    ASSERT_TRUE(ads->RequestBannerAd(AdPosition::Center));
    // Center is turned into BottomCenter, which is the 4 in the CreateBanner call.
    EXPECT_EQ(ads->CurrentBannerPosition(), MaxSdk::BannerPosition::BottomCenter);
    // Returns true although it creates nothing, because a banner is already on its way.
    EXPECT_TRUE(ads->RequestBannerAd(AdPosition::Top)); // requesting: no second banner
    EXPECT_EQ(Count("CreateBanner:b0,4"), 1);

    ads->SetBannerSize(200, 0); // 100 dp is too narrow: the full screen width
    EXPECT_FLOAT_EQ(ads->BannerWidth(), 540.0f);
    ads->SetBannerPosition(0, -10);
    EXPECT_EQ(Count("UpdateBannerPosition:b0,0,900"), 1);
    // 800 pixels are 400 dp, wide enough to be kept, so the minimum lies above 100 dp and at most
    // at 400.
    ads->SetBannerSize(800, 0);
    EXPECT_FLOAT_EQ(ads->BannerWidth(), 400.0f);

    ads->ShowBanner(); // not loaded yet: no "OnShowBanner"
    OnSdkThread([] {
        Sdk::MaxAdInfo info = AdInfo();
        // The waterfall's name and number end up as the last two fields of the loaded callback,
        // "main|250".
        info.WaterfallInfo = Sdk::MaxWaterfallInfo{"main", 250, {}};
        MaxSdk::Banner().RaiseLoaded("b0", info);
    });
    EXPECT_TRUE(ads->IsBannerAdLoaded());
    EXPECT_FALSE(ads->IsBannerRequesting());
    EXPECT_TRUE(Got("HandleOnAdLoaded|b0|applovin|main|250"));
    ads->ShowBanner();
    Frames(1);
    EXPECT_TRUE(Got("OnShowBanner|b0|"));
    // A count of 1 also shows that the early ShowBanner, before the load, raised no opening event.
    EXPECT_EQ(handle->Count("opening:1:b0|"), 1);
    OnSdkThread([] { MaxSdk::Banner().RaiseCollapsed("b0", AdInfo()); });
    EXPECT_FALSE(ads->IsBannerShowing());

    // Releasing also clears the banner's OpenWrap extras, so they are not left behind for the
    // unit.
    ads->ReleaseBannerAd();
    EXPECT_FALSE(ads->IsBannerAdLoaded());
    EXPECT_EQ(Sdk::OpenWrapSdk::Calls(), std::vector<std::string>{"ClearBannerLocalExtras:b0"});
    EXPECT_EQ(Count("DestroyBanner:b0"), 1);
}

TEST_F(MaxAds, EventsAfterTheBackEndIsGoneAreDropped) {
    Start({"r0"});
    ads->RequestAdReward();
    // Destroy is carried out by the following frame. From then on ads must not be used; the
    // fixture's own shared handle still can be, and so shows whether the late event got through.
    Engine::Object::Destroy(ads->gameObject());
    Frames(1);
    OnSdkThread([] { MaxSdk::Rewarded().RaiseLoaded("r0", AdInfo()); });
    EXPECT_EQ(handle->Count("loaded:"), 0);
}

TEST_F(MaxAds, AmazonInterstitialBidsAtMostTwiceAndHandsTheAnswerToMax) {
    // One instance exists per name. It is static, which is why SetUp calls ResetInstances;
    // otherwise the bid count below would carry over.
    auto bids = CustomMaxAdRequest::GetInstance("Max");
    EXPECT_EQ(CustomMaxAdRequest::GetInstance("Max"), bids);
    EXPECT_EQ(bids->Name(), "Max");
    bids->Init("app-key", "slot-i", "slot-b", "group", "max-i", "max-b", true);
    EXPECT_EQ(Sdk::AmazonAdsSdk::Calls(),
              (std::vector<std::string>{"Initialize:app-key", "SetTestMode:true", "EnableLogging:true",
                                        "UseGeoLocation:true", "AddSlotGroup:group,320x50=slot-b"}));
    ads->SetCustomRequest(bids);
    // max-i, the unit the bids are for, stands last and is therefore the floor, the one the hook
    // is asked about. i0 loads without waiting.
    Start({}, {"i0", "max-i"});
    ads->SetAutoLoadConfig(AdsMode::INTERSTITIAL, 2, 5, false);

    ASSERT_TRUE(ads->RequestInterstitialAd());
    EXPECT_EQ(Count("LoadInterstitial:i0"), 1);
    EXPECT_EQ(Count("LoadInterstitial:max-i"), 0); // waits for the bid
    auto first = Sdk::AmazonAdsSdk::Requests().at(0);
    EXPECT_EQ(first->slotId(), "slot-i");
    EXPECT_EQ(first->network(), Sdk::AmazonAdRequest::Network::Max);
    EXPECT_TRUE(bids->InterstitialBidPending());
    // While a bid is pending the hook answers none and counts nothing.
    EXPECT_FALSE(bids->RequestCustomInterstitialAd().has_value());
    EXPECT_EQ(bids->LoadTimes(), 1);

    // No frame runs between the answer and the checks: the response is attached and max-i is
    // loaded directly on the answering thread.
    std::thread([&] { first->Succeed({"bid-1"}); }).join();
    // The any_cast throws if the extra is missing or has another type, so this also checks what is
    // stored under the key.
    EXPECT_EQ(std::any_cast<Sdk::AmazonAdResponse>(MaxSdk::LocalExtra("max-i", "amazon_ad_response")).BidInfo, "bid-1");
    EXPECT_EQ(Count("LoadInterstitial:max-i"), 1);
    EXPECT_FALSE(bids->InterstitialBidPending());

    ASSERT_TRUE(bids->RequestCustomInterstitialAd().has_value());
    // A failed bid is handed over as well, under the error key instead of the response key.
    std::thread([&] { Sdk::AmazonAdsSdk::Requests().at(1)->Fail({3, "no bid"}); }).join();
    EXPECT_EQ(std::any_cast<Sdk::AmazonAdError>(MaxSdk::LocalExtra("max-i", "amazon_ad_error")).Message, "no bid");
    EXPECT_EQ(bids->LoadTimes(), 2);
    EXPECT_FALSE(bids->RequestCustomInterstitialAd().has_value()); // two bids per process
    EXPECT_EQ(Sdk::AmazonAdsSdk::Requests().size(), 2u);
}

TEST_F(MaxAds, EveryBannerRequestMakesANewAmazonBid) {
    auto bids = CustomMaxAdRequest::GetInstance("Max");
    bids->Init("k", "slot-i", "slot-b", "", "max-i", "max-b", false);
    EXPECT_EQ(Sdk::AmazonAdsSdk::Calls().size(), 4u); // no slot group without a name
    ads->SetCustomRequest(bids);
    Start({}, {}, {"max-b"});
    ASSERT_TRUE(ads->RequestBannerAd(AdPosition::Bottom));
    EXPECT_EQ(Count("CreateBanner:max-b,4"), 0); // after the bid
    auto first = Sdk::AmazonAdsSdk::Requests().at(0);
    EXPECT_EQ(first->width(), 320);
    EXPECT_EQ(first->height(), 50);
    // A failed bid must not cost the banner: the error is attached and the banner is created all
    // the same.
    first->Fail({1, "none"});
    EXPECT_TRUE(MaxSdk::LocalExtra("max-b", "amazon_ad_error").has_value());
    EXPECT_EQ(Count("CreateBanner:max-b,4"), 1);

    // A new bid replaces the old one, so the first request is destroyed. The test's own handle to
    // it can still be queried.
    bids->RequestCustomBannerAd(AdPosition::Top);
    EXPECT_TRUE(first->destroyed());
    auto second = Sdk::AmazonAdsSdk::Requests().at(1);
    EXPECT_TRUE(second->Succeed({"b"}));
    // The refused second answer creates no further banner: the count of 2 below is one for the
    // failed first bid and one for this one.
    EXPECT_FALSE(second->Succeed({"again"})); // one answer per bid
    EXPECT_EQ(Count("CreateBanner:max-b,4"), 2);
    bids->SetAutoRefreshAdBanner(false);
    EXPECT_EQ(Count("StopBannerAutoRefresh:max-b"), 1);
}

} // namespace
