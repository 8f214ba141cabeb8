/*
 * Follows events, user data and attribution results between the game's helpers and the Firebase,
 * AppsFlyer and Facebook SDKs, whose test versions record what they receive. Firebase calls made
 * during the dependency check wait in a queue, and the outcome of the check decides whether they
 * are sent or dropped. Answers from the SDKs are raised on other threads and take effect in the
 * next frame on the main thread. EventSDK, FirebaseHelper and LogHelper keep their state in
 * statics, so the fixture puts it back before a test starts.
 */
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/AppsFlyerSdk.h"
#include "platform/sdk/FacebookAppEventsSdk.h"
#include "platform/sdk/FirebaseAnalyticsSdk.h"
#include "platform/sdk/FirebaseSdk.h"
#include "platform/sdk/SignInSdk.h"
#include "services/EventSDK.h"
#include "services/FirebaseHelper.h"
#include "services/FirebaseManager.h"
#include "services/LogHelper.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Velmo::SDK::EventSDK;
using Velmo::SDK::EventSDKType;
using Velmo::SDK::FirebaseHelper;

// Records what the attribution receivers are handed.
struct Receivers : Voru::EventSDK::AppsFlyerConversionCallBackListener, Voru::EventSDK::AppsFlyerDeepLinkListener {
    // One list serves both interfaces, so it also shows the order in which conversion and
    // deep-link results arrived.
    std::vector<std::string> got;
    void onConversionDataSuccess(const std::string& d) override { got.push_back("conversion:" + d); }
    void onConversionDataFail(const std::string& e) override { got.push_back("conversionFail:" + e); }
    void onAppOpenAttribution(const std::string& d) override { got.push_back("attribution:" + d); }
    void onAppOpenAttributionFailure(const std::string& e) override { got.push_back("attributionFail:" + e); }
    void onDeepLink(int status, const std::string& m) override { got.push_back(std::to_string(status) + ":" + m); }
};

class Events : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Sdk::AppsFlyerSdk::Reset();
        Sdk::FacebookAppEventsSdk::Reset();
        Sdk::FirebaseAnalyticsSdk::Reset();
        Sdk::FirebaseSdk::Reset();
        Sdk::SignInSdk::Reset();
        FirebaseHelper::Reset();
        EventSDK::Reset();
        // One of the tests changes the consent, force and log switches, so they are set here to
        // values that let events through.
        EventSDK::facebookEventGDPRConsent = true;
        EventSDK::forceFacebookLogEvent = false;
        // The first deep-link id is kept and later ones are ignored, so an id left by another test
        // would hide the expected one.
        EventSDK::MyDeepLinkId.clear();
        EventSDK::DeepLinkData.clear();
        LogHelper::EnableFirebaseLog = LogHelper::EnableFacebookLog = true;
    }
    void TearDown() override {
        EventSDK::Reset();
        FirebaseHelper::Reset();
        EngineTest::TearDown();
    }
    // Firebase's dependency check answered on its own thread; seen on the next frame.
    void AnswerCheck(const std::string& status) {
        // The ASSERT fails when no check is waiting. It then leaves the lambda alone and the test
        // carries on, although it is marked as failed.
        std::thread([&] { ASSERT_TRUE(Sdk::FirebaseSdk::AnswerDependencies(status)); }).join();
        Frames(1);
    }
    static std::vector<std::string> FirebaseEvents() {
        std::vector<std::string> names;
        for (const auto& e : Sdk::FirebaseAnalyticsSdk::Logged())
            names.push_back(e.name + e.parameters.dump());
        return names;
    }

    Engine::Debug::Capture capture;
};

TEST_F(Events, CallsWhileFirebaseChecksItsDependenciesWaitAndKeepTheirOrder) {
    // Stored before the start because the stored user id is passed on once Firebase is ready.
    Engine::PlayerPrefs::SetString("User_ID", "77");
    EventSDK::Init();
    ASSERT_TRUE(FirebaseHelper::isInitialing);
    FirebaseHelper::Log("first");
    FirebaseHelper::SetUserProperty("tier", "gold");
    FirebaseHelper::Log("second", "k", "v");
    EXPECT_TRUE(Sdk::FirebaseAnalyticsSdk::Logged().empty());
    AnswerCheck("UnavailableUpdating");
    EXPECT_TRUE(capture.Contains("[FireBase] (1) Could not resolve all Firebase dependencies: UnavailableUpdating"));
    Frames(149, 0.02f); // 2.98 s: the retry waits three seconds of game time
    EXPECT_EQ(Sdk::FirebaseSdk::Calls(), std::vector<std::string>{"CheckAndFixDependencies"});
    // These frames bring the wait to 151 * 0.02 = 3.02 s, just past the three seconds, so a second
    // check is now open for AnswerCheck to answer.
    Frames(2, 0.02f);
    AnswerCheck("Available");
    EXPECT_FALSE(FirebaseHelper::isInitialing);
    EXPECT_EQ(FirebaseEvents(), (std::vector<std::string>{"first{}", R"(second{"k":"v"})"}));
    // Entries 0 and 1 are the two dependency checks, so entry 2 is the first call let through
    // after them.
    const auto calls = Sdk::FirebaseSdk::Calls();
    EXPECT_EQ(calls[2], "SetUserProperty:tier,gold");   // queued before the check ended
    EXPECT_EQ(calls.back(), "SetCrashlyticsUserId:77"); // the stored user, after what waited
    // Ready: calls go through at once; a failing service is swallowed.
    Sdk::FirebaseSdk::failWith = "down";
    // The error raised for this call must stay inside the helper, because the test goes straight
    // on to the next event.
    FirebaseHelper::SetUserID("78");
    FirebaseHelper::LogValue("buy", 1.5, "USD");
    EXPECT_EQ(FirebaseEvents().back(), R"(buy{"value":1.5,"currency":"USD"})");
}

TEST_F(Events, ThreeFailedChecksDropWhatWaited) {
    FirebaseHelper::Init(0).Forget();
    FirebaseHelper::Log("lost");
    for (int attempt = 0; attempt < 3; ++attempt) {
        AnswerCheck("Missing");
        // 151 frames of 0.02 s outlast the three-second pause before a retry. Without them the
        // next round would find no check to answer, and the ASSERT in AnswerCheck would fail.
        Frames(151, 0.02f);
    }
    EXPECT_FALSE(FirebaseHelper::isInitialing);
    EXPECT_TRUE(FirebaseHelper::PendingEvents().empty());
    EXPECT_TRUE(capture.Contains("[FireBase] Firebase Init Failed!"));
    // The false result shows that no check is open any more: after the third failure no retry is
    // scheduled.
    EXPECT_FALSE(Sdk::FirebaseSdk::AnswerDependencies("Available")); // no fourth attempt
    // With the initialisation over, events are no longer queued, even though it failed. The list
    // below holds "later" and not the dropped "lost".
    FirebaseHelper::Log("later");
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{"later{}"});
}

TEST_F(Events, FanOutFormatsEachBackEndsValue) {
    EventSDK::Init();
    AnswerCheck("Available");
    Sdk::SignInSdk::FacebookInit(nullptr);
    EventSDK* sdk = EventSDK::Instance();
    ASSERT_TRUE(sdk);
    // The same 1.5 is formatted per receiver: text with four decimals for Firebase, the short text
    // "1.5" for AppsFlyer, and a number for Facebook, where it is also the value to sum.
    sdk->LogEvent("speed", "v", 1.5f, EventSDKType::All);
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{R"(speed{"v":"1.5000"})"});
    ASSERT_EQ(Sdk::AppsFlyerSdk::Events().size(), 1u);
    EXPECT_EQ(Sdk::AppsFlyerSdk::Events()[0].values.at("v"), "1.5");
    const auto fb = Sdk::FacebookAppEventsSdk::Logged();
    ASSERT_EQ(fb.size(), 1u);
    EXPECT_EQ(fb[0].valueToSum, 1.5);
    EXPECT_EQ(fb[0].parameters.dump(), R"({"v":1.5})");

    // The types are bit flags, so this event goes to two receivers and the Facebook count stays at
    // 1. A whole number gets no decimals.
    sdk->LogEvent("count", "n", 3, EventSDKType::Firebase | EventSDKType::AppsFlyer);
    EXPECT_EQ(FirebaseEvents().back(), R"(count{"n":"3"})");
    EXPECT_EQ(Sdk::FacebookAppEventsSdk::Logged().size(), 1u);

    EventSDK::SetFacebookEventGDPRConsent(false);
    // Without consent the Facebook event is dropped, which the unchanged count shows. Forcing then
    // lets events through although the consent is still off.
    LogHelper::LogFacebookEvent("no consent");
    EXPECT_EQ(Sdk::FacebookAppEventsSdk::Logged().size(), 1u);
    EventSDK::SetForceFacebookLogEvent(true);
    sdk->LogEvent("text", "t", std::string("abc"), EventSDKType::Facebook);
    EXPECT_FALSE(Sdk::FacebookAppEventsSdk::Logged().back().valueToSum.has_value()); // not a number
    LogHelper::LogFacebookUnlockEvent("first win");
    EXPECT_EQ(Sdk::FacebookAppEventsSdk::Logged().back().parameters.dump(), R"({"fb_description":"first win"})");

    LogHelper::EnableFirebaseLog = false;
    LogHelper::LogFirebaseEvent("off");
    LogHelper::LogAppsflyerEvent("");
    LogHelper::LogAppsflyerEvent("af_login");
    // The two events are "speed" and "count"; "off" came after the switch was turned off and was
    // not sent.
    EXPECT_EQ(FirebaseEvents().size(), 2u);
    EXPECT_EQ(Sdk::AppsFlyerSdk::Events().back().name, "af_login");
}

TEST_F(Events, AttributionCallbacksReachTheReceiversOnTheMainThread) {
    EventSDK::Init();
    EventSDK* sdk = EventSDK::Instance();
    // Conversion data is switched on and both receivers are set before the SDK is initialised, so
    // that results arriving afterwards find their listeners.
    sdk->appsFlyerSetting.GetConversionData = true;
    auto receivers = std::make_shared<Receivers>();
    sdk->ConversionDataCallBack = receivers;
    sdk->DeepLinkCallBack = receivers;
    sdk->InitAppsFlyerSdkNoStart();
    // The last two arguments reach the SDK in the same order, as the recorded "true,false" shows.
    EventSDK::SetAppsflyerGDPRConsent(true, true, false);
    sdk->StartAppsflyerSdk("one-link");
    sdk->StartAppsflyerSdk("again"); // once
    EXPECT_EQ(Engine::PlayerPrefs::GetString("APPSFLYER_ID"), "af-0001");
    const auto calls = Sdk::AppsFlyerSdk::Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "StartSDK"), 1);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetConsentForGDPRUser:true,false"), calls.end());

    auto receiver = Sdk::AppsFlyerSdk::ConversionReceiver();
    ASSERT_TRUE(receiver);
    std::thread([&] {
        receiver->onConversionDataSuccess(R"({"media_source":"ads","campaign":"c1","deep_link_value":"first"})");
        // Text that is not JSON goes nowhere: AttributionData stays empty and the receivers hear
        // nothing. That is why four raised results give three entries in the list.
        receiver->onAppOpenAttribution("not json");
        Sdk::AppsFlyerDeepLink found{0, {{"deep_link_value", "second"}}, true, ""};
        Sdk::AppsFlyerSdk::RaiseDeepLink(found);
        Sdk::AppsFlyerSdk::RaiseDeepLink({1, {}, false, "NOT_FOUND"});
    }).join();
    // The SDK thread has already finished, yet nothing was delivered. The receivers run in the
    // frame below and need no locking of their own.
    EXPECT_TRUE(receivers->got.empty());
    Frames(1);
    EXPECT_EQ(EventSDK::MediaSource, "ads");
    EXPECT_EQ(EventSDK::Campaign, "c1");
    EXPECT_EQ(EventSDK::MyDeepLinkId, "first");                           // the first value is kept
    EXPECT_EQ(EventSDK::DeepLinkData, R"({"deep_link_value":"second"})"); // kept through "not found"
    EXPECT_TRUE(EventSDK::AttributionData.empty());
    ASSERT_EQ(receivers->got.size(), 3u);
    EXPECT_EQ(receivers->got[1], R"(0:{"deep_link_value":"second"})");
    EXPECT_EQ(receivers->got[2], "1:NOT_FOUND");
}

TEST_F(Events, PushTokenAndMessagesReachTheManager) {
    Voru::Game::FirebaseManager manager;
    manager.Init();
    EventSDK::Init();
    AnswerCheck("Available");
    // The check has succeeded and reset the upload mark to 0; the default of -1 would show that
    // nothing was written.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("FIREBASE_TOKEN_UPLOADED", -1), 0);
    std::thread([] {
        // The requested token and a newer one arrive before the same frame. The later one wins,
        // both in the preferences and in the last call to AppsFlyer.
        Sdk::FirebaseSdk::AnswerTokenRequest("tok-1");
        Sdk::FirebaseSdk::RaiseToken("tok-2");
        Sdk::FirebaseSdk::RaiseMessage({{"notice_id", "n7"}});
    }).join();
    Frames(1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(FirebaseHelper::TokenKey), "tok-2");
    EXPECT_TRUE(Voru::Game::FirebaseManager::IsFromNotification);
    EXPECT_EQ(Voru::Game::FirebaseManager::NotificationConfigId, "n7");
    const auto calls = Sdk::AppsFlyerSdk::Calls();
    EXPECT_EQ(calls.back(), "UpdateServerUninstallToken:tok-2");
    EXPECT_FALSE(capture.Contains("tok-2")); // the token stays out of the log
    // Pausing clears the flag and the notice id together, so a notification counts only until the
    // game is next paused.
    manager.OnPause();
    EXPECT_FALSE(Voru::Game::FirebaseManager::IsFromNotification);
    EXPECT_TRUE(Voru::Game::FirebaseManager::NotificationConfigId.empty());
}

} // namespace
