/*
 * Drives GoogleAdsManager through a scripted MobileAdsSdk and checks what reaches the game. A test
 * requests ads, answers or fails the recorded loads by index, raises events on the ad objects and
 * then advances a frame, because the manager passes SDK events on during a frame and not when they
 * are raised. Results are read from two records: got holds the callbacks as text lines with fields
 * split by a bar, and handle holds the calls to the event handle. The SDK's state is static, so
 * the fixture resets it around each test.
 */
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/FirebaseAnalyticsSdk.h"
#include "platform/sdk/MobileAdsSdk.h"
#include "services/ads/GoogleAdsManager.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using namespace Velmo::Ads::Base;
using AdsTest::RecordingHandle;
using Sdk::MobileAdsSdk;
using Velmo::AdMob::GoogleAdsManager;

Sdk::AdResponseInfo Filled(const std::string& adapter, const std::string& instance = "inst", std::int64_t ms = 12) {
    return {adapter, Sdk::AdapterResponseInfo{instance, ms}};
}

class AdMob : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MobileAdsSdk::Reset();
        Sdk::FirebaseAnalyticsSdk::Reset();
        AdMediationNames::Reset();
        ads = GoogleAdsManager::Instance();
        ads->EventHandle = handle;
        AdsTest::RecordCallbacks(ads, got);
    }
    void TearDown() override {
        MobileAdsSdk::Reset();
        EngineTest::TearDown();
    }
    // Started and initialised with these units; nothing loaded yet.
    void Start(std::vector<std::string> rewarded, AdsMode loadOnInit = AdsMode::NONE, bool autoLoad = false) {
        // With initialisation not held back, one frame is enough for the completion to arrive. A
        // failed ASSERT in a helper returns from the helper alone, so the calling test would carry
        // on with an uninitialised manager.
        ads->InitAds("", std::move(rewarded), {"inter"}, {"banner"}, autoLoad, loadOnInit);
        Frames(1);
        ASSERT_TRUE(ads->IsInitialized);
    }
    // Answers load i on the SDK's own thread; the back end sees it on the next frame.
    std::shared_ptr<Sdk::FullScreenAd> Answer(std::size_t i, const std::string& adapter = "AppLovinMediationAdapter") {
        // The index counts the full-screen loads since the last reset, rewarded and interstitial
        // together; banners are kept in their own list. The thread is joined before the frame
        // runs, so the answer is certain to be waiting when the frame handles it.
        std::shared_ptr<Sdk::FullScreenAd> ad;
        std::thread([&] { ad = MobileAdsSdk::AnswerLoad(i, Filled(adapter)); }).join();
        Frames(1);
        return ad;
    }
    // Looks for the whole line anywhere in the record, so it says nothing about order or repeats;
    // tests that need those use handle->lines.back() or Count.
    bool Got(const std::string& line) const { return std::find(got.begin(), got.end(), line) != got.end(); }

    GoogleAdsManager* ads = nullptr;
    std::shared_ptr<RecordingHandle> handle = std::make_shared<RecordingHandle>();
    std::vector<std::string> got;
};

TEST_F(AdMob, StartUpConfiguresTheSdkAndLoadsWhatIsAsked) {
    // Holds the SDK's start open until CompleteInitialize, which makes the state in between
    // testable: IsIniting is true and a frame passes without a load.
    MobileAdsSdk::holdInitialize = true;
    ads->SetTest(true);
    ads->SetTagForConsent(false);
    ads->InitAds("", {"r0", "r1"}, {"inter"}, {"banner"}, true,
                 AdsMode::REWARDED_VIDEO | AdsMode::INTERSTITIAL | AdsMode::BANNER);
    EXPECT_EQ(ads->Integration, IntegrationType::AdMob);
    EXPECT_TRUE(ads->EnableAdRewardAutoLoad);
    EXPECT_TRUE(ads->IsIniting());
    ads->Init(); // a second start while the SDK starts does nothing more
    auto config = MobileAdsSdk::Configuration();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->publisherFirstPartyIdEnabled, true);
    EXPECT_EQ(config->tagForUnderAgeOfConsent, Sdk::AdRequestConfiguration::TAG_UNSPECIFIED);
    EXPECT_EQ(config->testDeviceIds, std::vector<std::string>{"a1b2c3d4e5f60718"});
    Frames(1);
    EXPECT_FALSE(ads->IsInitialized);
    EXPECT_TRUE(MobileAdsSdk::Loads().empty());

    std::thread([] { MobileAdsSdk::CompleteInitialize(); }).join();
    Frames(1);
    EXPECT_TRUE(ads->IsInitialized);
    EXPECT_FALSE(ads->IsIniting());
    // Two rewarded units are given but only the first slot is loaded at start. With the
    // interstitial that makes two loads, and the banner shows up in Banners() instead.
    const auto loads = MobileAdsSdk::Loads();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].unitId, "r0");
    EXPECT_EQ(loads[1].unitId, "inter");
    ASSERT_EQ(MobileAdsSdk::Banners().size(), 1u);
    EXPECT_EQ(MobileAdsSdk::Banners()[0]->position(), static_cast<int>(AdPosition::Bottom));
    EXPECT_EQ(ads->adRewardedUnits, (std::vector<std::string>{"r0", "r1"}));
    const auto calls = MobileAdsSdk::Calls();
    EXPECT_EQ(calls.back(), "OpenAdInspector");
    EXPECT_EQ(calls.front(), "SetiOSAppPauseOnBackground:true");

    // A later Init runs the completion at once; without test mode the device list is empty.
    ads->SetTest(false);
    ads->SetTagForConsent(true);
    MobileAdsSdk::androidId.reset();
    ads->Init();
    EXPECT_FALSE(MobileAdsSdk::Configuration()->publisherFirstPartyIdEnabled.has_value());
    EXPECT_TRUE(MobileAdsSdk::Configuration()->testDeviceIds.empty());
}

TEST_F(AdMob, RewardedLoadShowRewardOnceAndClose) {
    Start({"r0", "r1"}, AdsMode::NONE, true);
    EXPECT_FALSE(ads->IsAdRewardLoaded());
    EXPECT_TRUE(ads->RequestAdReward());
    EXPECT_TRUE(ads->RequestAdReward()); // in flight: no second load
    EXPECT_EQ(MobileAdsSdk::Loads().size(), 1u);
    // The callbacks report a short adapter name: this full class name arrives as "applovin".
    // Further down "FacebookMediationAdapter" becomes "facebook", while "UnityAdapter" is merely
    // lower-cased to "unityadapter".
    auto ad = Answer(0, "com.google.ads.mediation.applovin.AppLovinMediationAdapter");
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ads->IsAdRewardLoaded());
    EXPECT_TRUE(ads->IsAdRewardLoaded("r0"));
    EXPECT_FALSE(ads->IsAdRewardLoaded("r1"));
    EXPECT_TRUE(Got("OnRewardedAdStartLoad|r0"));
    EXPECT_TRUE(Got("HandleRewardedAdLoaded|r0|applovin|inst|12"));

    EXPECT_TRUE(ads->ShowAdReward());
    EXPECT_EQ(ad->showCount(), 1);
    EXPECT_FALSE(ads->IsAdRewardLoaded());
    // The reward is raised twice to show that one viewing pays once: the handle counts a single
    // reward. The flag is still false after the join, since the events wait for the next frame.
    std::thread([&] {
        ad->RaiseOpened();
        ad->RaiseReward({"coins", 5});
        ad->RaiseReward({"coins", 5});
    }).join();
    EXPECT_FALSE(ads->IsVideoRewarded); // not before the frame
    Frames(1);
    EXPECT_TRUE(ads->IsVideoRewarded);
    EXPECT_EQ(handle->Count("reward:"), 1);
    EXPECT_TRUE(Got("HandleUserEarnedReward|r0|applovin|coins|5"));
    // Opening slot 0 with auto-load on loads slot 1.
    ASSERT_EQ(MobileAdsSdk::Loads().size(), 2u);
    EXPECT_EQ(MobileAdsSdk::Loads()[1].unitId, "r1");
    // Closing clears IsVideoRewarded, so the flag can be read only between the reward and the
    // close.
    ad->RaiseClosed();
    Frames(1);
    EXPECT_FALSE(ads->IsVideoRewarded);
    EXPECT_TRUE(Got("HandleRewardedAdClosed|r0"));
    EXPECT_EQ(MobileAdsSdk::Loads().size(), 2u); // no reload on close
    EXPECT_EQ(handle->lines.back(), "closed:4:r0");
    EXPECT_EQ(handle->Count("opening:4:r0"), 2); // the show and the SDK's opened event
}

TEST_F(AdMob, FailedLoadsReportTheErrorAndTheScriptsRetry) {
    // Auto-load is off here, so the second load below comes from the explicit request and not from
    // the failure.
    Start({"r0"});
    ads->RequestAdReward();
    MobileAdsSdk::FailLoad(0, Sdk::AdError{3, "com.google.android.gms.ads", "No fill.", "resp"});
    Frames(1);
    EXPECT_TRUE(Got("HandleRewardedAdFailedToLoad|r0|com.google.android.gms.ads|No fill.|resp|3"));
    EXPECT_EQ(handle->lines.back(), "loadFailed:4:r0|No fill.|resp|3");
    EXPECT_FALSE(ads->IsAdRewardLoaded());
    // The failed slot keeps its wrapper but is no longer requesting: a new request loads.
    EXPECT_TRUE(ads->RequestAdReward());
    ASSERT_EQ(MobileAdsSdk::Loads().size(), 2u);
    // A failure without an error object is still reported, with empty texts and code 0. The
    // handle's line carries message, response and code; the callback's line has the domain in
    // front of them.
    MobileAdsSdk::FailLoad(1, std::nullopt);
    Frames(1);
    EXPECT_EQ(handle->lines.back(), "loadFailed:4:r0|||0");
    EXPECT_TRUE(Got("HandleRewardedAdFailedToLoad|r0||||0"));
    Answer(2); // nothing to answer: no third load
    EXPECT_FALSE(ads->IsAdRewardLoaded());
}

TEST_F(AdMob, ConsentGoesOnRewardedRequestsOnly) {
    Start({"r0"});
    // Consent is set before the requests because it travels in the extras of the request itself.
    // Both refusals end up on the rewarded load, as npa and rdp.
    ads->SetGDPRConsent(false);
    ads->SetCCPAConsent(false);
    ads->RequestAdReward();
    ads->RequestInterstitialAd();
    ads->RequestBannerAd(AdPosition::Top);
    const auto loads = MobileAdsSdk::Loads();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].request.extras, (std::map<std::string, std::string>{{"npa", "1"}, {"rdp", "1"}}));
    EXPECT_TRUE(loads[1].request.extras.empty());
    EXPECT_TRUE(MobileAdsSdk::Banners()[0]->lastRequest()->extras.empty());
}

TEST_F(AdMob, TwoLoadedSlotsAndRepeatedUnits) {
    Start({"r0", "r1"}, AdsMode::NONE, true);
    ads->RequestAdReward("r0");
    ads->RequestAdReward("r1");
    auto ad0 = Answer(0);
    auto ad1 = Answer(1);
    EXPECT_TRUE(ads->ShowAdReward());
    EXPECT_EQ(ad0->showCount(), 1);
    ad0->RaiseOpened();
    ad0->RaiseClosed();
    Frames(1);
    // Opening slot 0 with auto-load on would normally load slot 1, but that slot already holds an
    // ad, so the count stays at 2. The request that follows returns true for the same reason,
    // without a new load.
    EXPECT_EQ(MobileAdsSdk::Loads().size(), 2u); // slot 1 could already be shown
    EXPECT_TRUE(ads->RequestAdReward());
    EXPECT_EQ(MobileAdsSdk::Loads().size(), 2u);

    // Units appended again: four units, two slots; a repeated unit uses its first slot.
    ads->InitRewardedAds({"r0", "r1"});
    // Initialising again drops the old slots, and the ad still loaded in slot 1 is destroyed with
    // them. The unit list is now r0, r1, r0, r1, so "r1" resolves to index 1 and not 3.
    EXPECT_TRUE(ad1->destroyed());
    EXPECT_EQ(ads->adRewardedUnits.size(), 4u);
    EXPECT_EQ(ads->adRewardedAds.size(), 4u - 2u);
    EXPECT_TRUE(ads->RequestAdReward("r1"));
    EXPECT_EQ(ads->adRewardedAds[1]->UnitID, "r1");
    EXPECT_TRUE(ads->adRewardedAds[1]->IsRequesting);
    EXPECT_FALSE(ads->RequestAdReward("unknown"));
}

TEST_F(AdMob, NothingLoadedShowsNothing) {
    Start({"r0"});
    EXPECT_FALSE(ads->ShowAdReward());
    EXPECT_FALSE(ads->ShowAdReward("r0"));
    EXPECT_FALSE(ads->ShowInterstitialAd());
    EXPECT_TRUE(MobileAdsSdk::Loads().empty());
    // With auto-load on, a show that finds nothing still returns false, but it starts a load so
    // that a later show can succeed.
    ads->EnableAdRewardAutoLoad = true;
    EXPECT_FALSE(ads->ShowAdReward());
    EXPECT_EQ(MobileAdsSdk::Loads().size(), 1u);
}

TEST_F(AdMob, LateCompletionsAreIgnored) {
    Start({"r0"});
    ads->RequestAdReward();
    // The slots are cleared while load 0 is in flight. The SDK answers anyway, and the manager has
    // to destroy that ad, as no slot is left to hold it.
    ads->ClearRewardedAds();
    auto stale = Answer(0);
    EXPECT_TRUE(stale->destroyed());
    EXPECT_FALSE(Got("HandleRewardedAdLoaded|r0|applovin|inst|12"));

    ads->InitRewardedAds({"r0"});
    ads->RequestAdReward();
    ads->RequestInterstitialAd();
    ads->RequestBannerAd(AdPosition::Bottom);
    auto banner = MobileAdsSdk::Banners().back();
    Engine::Object::DestroyImmediate(ads->gameObject());
    // Counted after the object is destroyed, so lines written by the destruction itself do not
    // matter. Loads 1 and 2 are the second rewarded request and the interstitial; load 0 was
    // answered above.
    const std::size_t before = got.size() + handle->lines.size();
    std::thread([&] {
        MobileAdsSdk::AnswerLoad(1, Filled("x"));
        MobileAdsSdk::FailLoad(2, std::nullopt);
        banner->RaiseLoaded(Filled("x"));
    }).join();
    Frames(2);
    EXPECT_EQ(got.size() + handle->lines.size(), before);
}

TEST_F(AdMob, InterstitialFlow) {
    Start({});
    EXPECT_FALSE(ads->IsInterstitialAdLoaded());
    // A unit passed to the request replaces the stored "inter", and the later request without an
    // argument uses the new one.
    EXPECT_TRUE(ads->RequestInterstitialAd("inter2"));
    EXPECT_EQ(ads->adInterstitialUnitID, "inter2");
    auto ad = Answer(0, "FacebookMediationAdapter");
    EXPECT_TRUE(ads->IsInterstitialAdLoaded());
    EXPECT_TRUE(ads->RequestInterstitialAd()); // loaded: no new load
    EXPECT_EQ(MobileAdsSdk::Loads().size(), 1u);
    EXPECT_TRUE(ads->ShowInterstitialAd());
    // Four events are raised before one frame runs. They are handed on in the order raised, which
    // is why the handle's last line is the close.
    ad->RaiseOpened();
    ad->RaiseFailedToShow({1, "", "Ad was reused.", ""});
    ad->RaiseClicked();
    ad->RaiseClosed();
    Frames(1);
    EXPECT_TRUE(Got("HandleInterstitialLoaded|inter2|facebook|inst|12"));
    EXPECT_TRUE(Got("HandleInterstitialOpened|inter2|facebook"));
    EXPECT_TRUE(Got("HandleInterstitialFailedToShow|" + Sdk::AdError{1, "", "Ad was reused.", ""}.ToString()));
    EXPECT_TRUE(Got("HandleInterstitialClicked"));
    EXPECT_TRUE(Got("HandleInterstitialClosed"));
    EXPECT_EQ(handle->lines.back(), "closed:2:inter2");
    EXPECT_FALSE(ads->IsInterstitialAdLoaded());
    // Clearing destroys even an ad that was already shown, and a request without a unit is refused
    // afterwards.
    ads->ClearInterstitialAd();
    EXPECT_TRUE(ad->destroyed());
    EXPECT_FALSE(ads->RequestInterstitialAd());
}

TEST_F(AdMob, BannerFlowAndPaidImpressions) {
    Start({"r0"});
    ads->enabledAdImpressionRevenueLog = true;
    EXPECT_TRUE(ads->RequestBannerAd(AdPosition::TopLeft));
    auto view = MobileAdsSdk::Banners().back();
    EXPECT_TRUE(view->size().anchoredAdaptive);
    EXPECT_EQ(view->size().width, Sdk::AdSize::FullWidth);
    EXPECT_FALSE(ads->IsBannerAdLoaded());
    // The response has no instance part, so the loaded line ends in an empty instance and 0
    // milliseconds: "admob||0".
    view->RaiseLoaded({"com.google.ads.mediation.admob.AdMobAdapter", std::nullopt});
    Frames(1);
    EXPECT_TRUE(ads->IsBannerAdLoaded());
    ads->HideBanner();
    EXPECT_FALSE(view->visible());
    ads->ShowBanner();
    EXPECT_TRUE(view->visible());
    // Paid values are in millionths of the currency: 1250 becomes 1250 / 1000000 = 0.00125 USD in
    // the analytics event, while the callback and the handle get the raw 1250.
    view->RaisePaid({1250, "USD", 2});
    view->RaiseOpened();
    Frames(1);
    EXPECT_TRUE(Got("HandleOnAdLoaded|banner|admob||0"));
    EXPECT_TRUE(Got("OnShowBanner|banner|admob"));
    EXPECT_TRUE(Got("HandleBannerPaid|banner|admob|1250||USD|2"));
    EXPECT_TRUE(Got("HandleOnAdOpened"));
    EXPECT_EQ(handle->lines.back(), "opening:1:banner|");
    EXPECT_EQ(handle->Count("paid:1:banner|admob|1250|USD|2|1000000|0"), 1);
    auto events = Sdk::FirebaseAnalyticsSdk::Logged();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Ad_Impression_Revenue");
    // The analytics event keeps the full adapter class name, unlike the callbacks, and fills in
    // "No instance_name" for the missing instance. The dumped text is compared as a whole, so key
    // order matters too.
    EXPECT_EQ(events[0].parameters.dump(),
              R"({"ad_platform":"AdMob","ad_source":"com.google.ads.mediation.admob.AdMobAdapter",)"
              R"("ad_unit_name":"No instance_name","ad_format":"banner","currency":"USD","value":0.00125})");

    // Rewarded paid with the log off: callbacks and handle, no analytics event; a
    // failing analytics SDK never stops the ad.
    ads->enabledAdImpressionRevenueLog = false;
    ads->RequestAdReward();
    auto ad = Answer(0, "UnityAdapter");
    ad->RaisePaid({7, "EUR", 1});
    Frames(1);
    EXPECT_TRUE(Got("HandleRewardedAdPaid|r0|unityadapter|7||EUR|1"));
    EXPECT_EQ(handle->lines.back(), "paid:4:r0|UnityAdapter|7|EUR|1|1000000|0");
    EXPECT_EQ(Sdk::FirebaseAnalyticsSdk::Logged().size(), 1u);
    ads->enabledAdImpressionRevenueLog = true;
    // Makes the analytics call fail; the paid line must still reach the handle.
    Sdk::FirebaseAnalyticsSdk::failWith = "down";
    ad->RaisePaid({8, "EUR", 1});
    Frames(1);
    EXPECT_EQ(handle->lines.back(), "paid:4:r0|UnityAdapter|8|EUR|1|1000000|0");

    // A replaced banner's late events are dropped; release destroys the view.
    ads->RequestBannerAd(AdPosition::Bottom);
    EXPECT_TRUE(view->destroyed());
    // The old view can still raise events after its replacement, and the manager must not report
    // them as if they came from the new banner.
    view->RaiseLoadFailed({2, "d", "m", ""});
    Frames(1);
    EXPECT_FALSE(Got("HandleOnAdFailedToLoad|banner|d|m||2"));
    ads->ReleaseBannerAd();
    EXPECT_TRUE(MobileAdsSdk::Banners().back()->destroyed());
    EXPECT_FALSE(ads->IsBannerAdLoaded());
}

} // namespace
