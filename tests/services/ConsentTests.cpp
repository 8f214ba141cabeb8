#include <string>
#include <thread>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/native/UmpTools.h"
#include "platform/sdk/AdapterConsentSdk.h"
#include "platform/sdk/ConsentSdk.h"
#include "services/PrivacyTermHelper.h"
#include "services/UMPUtils.h"
#include "services/UserCentricsHelper.h"
#include "services/UsercentricsTempleteIds.h"
#include "services/ads/VelmoAdsTools.h"
#include "tests/core/ScriptHostTestSupport.h"

namespace {

using Engine::PlayerPrefs;
using Sdk::ConsentSdk;
using T = UsercentricsTempleteIds;

class Consent : public CoreTest::ScriptHost {
protected:
    void SetUp() override {
        ScriptHost::SetUp();
        ConsentSdk::Reset();
        PrivacyTermHelper::Reset();
        // These flags are statics that a test may switch off, so both are put back to true here
        // instead of relying on what the previous test left.
        Native::UmpTools::showAds = true;
        Native::UmpTools::showPersonalizedAds = true;
        // The script has to be written before StartHost loads it. Its callbacks only append a
        // word, so the trace shows which of them ran, in what order and how many times.
        WriteScript("Main.lua", R"(
            trace = ''
            AdsManager = {}
            function AdsManager.OnPrivacyOptionsFormResult() trace = trace .. 'result;' end
            function AdsManager.OnUserCentricsInitFailed() trace = trace .. 'failed;' end
        )");
        StartHost();
    }
    void TearDown() override {
        ConsentSdk::Reset();
        PrivacyTermHelper::Reset();
        // A test may install a clock lambda that captures one of its locals by reference. That
        // local is gone when TearDown runs, so the override must be removed before anything else
        // reads the clock.
        Engine::DateTime::SetOverride(nullptr);
        ScriptHost::TearDown();
    }
    // The consent SDK's object, which Usercentrics needs in the scene.
    void AddSdkObject() { Engine::GameObject::Create("Usercentrics"); }
    void LaunchUsercentrics() {
        // The check comes before the launch because it moves the saved consent type to 2, which
        // makes later questions go to Usercentrics instead of UMP.
        PrivacyTermHelper::CheckNeedClearConsent(PrivacyTermHelper::ConsentTypeUsercentrics);
        PrivacyTermHelper::LaunchUsercentrics();
    }
    template <typename F>
    void OnSdkThread(F f) {
        // The join makes f finish before the frame starts, so whatever it queued for the main
        // thread is ready to run. It also lets f capture the caller's locals by reference.
        std::thread(f).join();
        Frames(1);
    }

    // As a fixture member this exists before SetUp and until after TearDown, so it spans the whole
    // test.
    Engine::Debug::Capture capture;
};

TEST_F(Consent, FirstCmpRunStoresItsRequirementStatusAndTellsTheScriptsOnce) {
    ConsentSdk::privacyOptionsRequired = false;
    // The saved type defaults to 1, the CMP type, so this check sees no change of provider. That
    // is why the call list below holds the launch and no UmpReset.
    PrivacyTermHelper::CheckNeedClearConsent(PrivacyTermHelper::ConsentTypeCMP);
    bool ok = false;
    UMPUtils::UmpLaunch([&](bool success) { ok = success; });
    ASSERT_TRUE(ok);
    PrivacyTermHelper::UpdateRequirementStatus(PrivacyTermHelper::ConsentTypeCMP);
    EXPECT_EQ(ConsentSdk::Calls(), std::vector<std::string>{"UmpRequestUpdateAndShowForm"}); // nothing reset
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt(PrivacyTermHelper::RequirementStatusCMPKey, -1), 0);
    EXPECT_TRUE(PrivacyTermHelper::IsConsentInitCompleted);
    // Comparing the whole text also catches a repeated callback, which would give
    // "result;result;".
    EXPECT_EQ(Trace(), "result;");

    // An error of the platform ends the launch with false.
    ConsentSdk::umpError = "offline";
    // No frame is run between the launch and the check, so the callback has to have run by the
    // time UmpLaunch returns.
    UMPUtils::UmpLaunch([&](bool success) { ok = success; });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(capture.Contains("[UMP] offline"));
}

TEST_F(Consent, ProviderSwitchResetsOnlyTheMessagingPlatform) {
    LaunchUsercentrics(); // from the default 1
    EXPECT_EQ(PrivacyTermHelper::GetSavedConsentType(), 2);
    EXPECT_EQ(ConsentSdk::Calls().front(), "UmpReset");
    // Clears the recorded UmpReset, so the empty list below speaks for the switch back from 2 to 1
    // alone. That direction logs a message that the new version has no reset method, and still
    // saves the new type.
    ConsentSdk::Reset();
    PrivacyTermHelper::CheckNeedClearConsent(PrivacyTermHelper::ConsentTypeCMP);
    EXPECT_TRUE(ConsentSdk::Calls().empty());
    EXPECT_TRUE(capture.Contains("[UserCentrics] 新版本没有重置方法！"));
    EXPECT_EQ(PrivacyTermHelper::GetSavedConsentType(), 1);
}

TEST_F(Consent, UsercentricsWithoutItsSceneObjectStopsWithoutCallbacks) {
    LaunchUsercentrics();
    EXPECT_TRUE(PrivacyTermHelper::IsUsercentricsLaunched);
    EXPECT_FALSE(PrivacyTermHelper::IsConsentInitCompleted);
    // A false result means that no launch is waiting for an answer: the missing scene object ended
    // it before the SDK was asked.
    EXPECT_FALSE(ConsentSdk::AnswerUsercentrics(Sdk::UsercentricsReadyStatus{}));
    PrivacyTermHelper::LaunchUsercentrics(); // once per process, even after a failed launch
    // Still one error after the second launch, so that call returned before it could log the
    // missing object again.
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u);
}

TEST_F(Consent, UsercentricsConsentsDecidePersonalisedAds) {
    AddSdkObject();
    std::int64_t now = 5'000;
    Engine::DateTime::SetOverride([&] { return now; });
    LaunchUsercentrics();
    // The cost stays 0 until an answer arrives. It is then the clock at the answer minus the clock
    // at the launch: 6250 - 5000 = 1250.
    EXPECT_EQ(UserCentricsHelper::GetLaunchCostMilliseconds(), 0);
    EXPECT_TRUE(PrivacyTermHelper::CanShowPersonalizedAds()); // nothing known yet
    EXPECT_TRUE(PrivacyTermHelper::CheckHasUCTemplateConsent(T::Admob));

    now += 1'250;
    Sdk::UsercentricsReadyStatus status;
    // The ruleset's false ends up as the stored requirement status 0; the next test passes true
    // and reads back 1.
    status.geolocationRuleset = Sdk::UsercentricsReadyStatus::GeolocationRuleset{false};
    status.consents = {{T::AppsFlyer, false}, {T::Admob, true}};
    OnSdkThread([&] { ConsentSdk::AnswerUsercentrics(status); });
    EXPECT_EQ(UserCentricsHelper::GetLaunchCostMilliseconds(), 1'250);
    EXPECT_TRUE(PrivacyTermHelper::IsConsentInitCompleted);
    EXPECT_EQ(PlayerPrefs::GetInt(PrivacyTermHelper::RequirementStatusUCKey, -1), 0);
    EXPECT_EQ(Trace(), "result;");
    EXPECT_TRUE(PrivacyTermHelper::CanShowPersonalizedAds()); // an analytics vendor refused
    EXPECT_FALSE(PrivacyTermHelper::CheckHasUCTemplateConsent(T::AppsFlyer));
    // A template that the answer did not list counts as consented, so a missing entry does not
    // block its vendor.
    EXPECT_TRUE(PrivacyTermHelper::CheckHasUCTemplateConsent("not-listed"));

    UserCentricsHelper::ApplyConsent({{T::Admob, false}});
    EXPECT_FALSE(PrivacyTermHelper::CanShowPersonalizedAds()); // at once, on the calling thread
    Frames(1);
    // Stored for the next run, where they are read back.
    PrivacyTermHelper::Reset();
    EXPECT_TRUE(PrivacyTermHelper::CheckHasUCConsents());
    EXPECT_FALSE(PrivacyTermHelper::CheckHasUCTemplateConsent(T::Admob));
}

TEST_F(Consent, BannerRequiredAtLocationShowsTheFirstLayer) {
    AddSdkObject();
    LaunchUsercentrics();
    Sdk::UsercentricsReadyStatus status;
    status.shouldCollectConsent = true;
    status.geolocationRuleset = Sdk::UsercentricsReadyStatus::GeolocationRuleset{true};
    OnSdkThread([&] { ConsentSdk::AnswerUsercentrics(status); });
    // With shouldCollectConsent set, the answer opens the banner instead of finishing the launch.
    // The requirement status and the script callback are checked after the dismissal below, which
    // delivers the consents.
    EXPECT_EQ(ConsentSdk::Calls().back(), "UsercentricsShowFirstLayer");
    EXPECT_EQ(Trace(), ""); // no consents until the banner is answered
    OnSdkThread([] { ConsentSdk::DismissFirstLayer(std::vector<Sdk::UsercentricsServiceConsent>{{T::Fyber, true}}); });
    EXPECT_EQ(PlayerPrefs::GetInt(PrivacyTermHelper::RequirementStatusUCKey), 1);
    EXPECT_TRUE(PrivacyTermHelper::GetSavedPrivacyRequirementStatus(false));
    EXPECT_TRUE(PrivacyTermHelper::GetPrivacyOptionsRequirementStatus());
    EXPECT_EQ(Trace(), "result;");

    ConsentSdk::firstLayerThrows = "no activity";
    // The exception raised by the SDK must end inside ShowBanner as a log line; if it escaped, the
    // test would fail here.
    UserCentricsHelper::ShowBanner();
    EXPECT_TRUE(capture.Contains("[UserCentrics] ShowFirstLayer error:no activity"));
}

TEST_F(Consent, UsercentricsInitFailureTellsTheScripts) {
    AddSdkObject();
    LaunchUsercentrics();
    OnSdkThread([] { ConsentSdk::FailUsercentrics("bad settings id"); });
    EXPECT_TRUE(PrivacyTermHelper::IsConsentInitFailed);
    EXPECT_EQ(Trace(), "failed;");
    EXPECT_TRUE(capture.Contains("[UserCentrics] 初始化失败:bad settings id"));
}

TEST_F(Consent, StoredRequirementStatusAndCmpAnswers) {
    PlayerPrefs::SetInt(PrivacyTermHelper::RequirementStatusCMPKey, 1);
    // The argument picks the stored key: true reads the CMP status, false the Usercentrics one.
    // Only the CMP key is set here, so the two answers differ.
    EXPECT_FALSE(PrivacyTermHelper::GetSavedPrivacyRequirementStatus(false));
    EXPECT_TRUE(PrivacyTermHelper::GetSavedPrivacyRequirementStatus(true));
    Native::UmpTools::showPersonalizedAds = false;
    EXPECT_FALSE(PrivacyTermHelper::CanShowPersonalizedAds());
    Native::UmpTools::showPersonalizedAds = true;
    EXPECT_TRUE(PrivacyTermHelper::CanShowPersonalizedAds());
    // canRequestAds outranks the native flags: showAds and showPersonalizedAds are both still
    // true, yet both questions are answered with false.
    ConsentSdk::canRequestAds = false;
    EXPECT_FALSE(UMPUtils::CanShowPersonalizedAds());
    EXPECT_FALSE(UMPUtils::CanShowAdsFromNative());
    // 3 is neither the CMP type (1) nor the Usercentrics type (2), and an unknown type is answered
    // with false.
    PlayerPrefs::SetInt(PrivacyTermHelper::PrivacyConsentTypeKey, 3);
    EXPECT_FALSE(PrivacyTermHelper::CanShowPersonalizedAds());
    EXPECT_FALSE(PrivacyTermHelper::GetPrivacyOptionsRequirementStatus());
}

TEST_F(Consent, PrivacyOptionsFormCallsBackOnTheMainThreadWhateverHappened) {
    int done = 0;
    PrivacyTermHelper::ShowPrivacyOptionsForm([&] { ++done; });
    ConsentSdk::optionsFormError = "dismissed badly";
    PrivacyTermHelper::ShowPrivacyOptionsForm([&] { ++done; });
    // Both forms have already ended, one of them with an error, but the callbacks wait for a
    // frame. The error is logged and does not stop its callback.
    EXPECT_EQ(done, 0);
    Frames(3);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(capture.Contains("[UMP] dismissed badly"));
    EXPECT_EQ(ConsentSdk::Calls(),
              (std::vector<std::string>{"UmpShowPrivacyOptionsForm", "UmpShowPrivacyOptionsForm"}));

    ConsentSdk::privacyOptionsRequired = false;
    // Starts as true so that the false below can only come from the callback, which runs before
    // the call returns.
    bool shown = true;
    UMPUtils::ShowPrivacyOptionsForm([&](bool ok) { shown = ok; });
    EXPECT_FALSE(shown);

    ConsentSdk::Reset();
    // Type 2 leads to the Usercentrics first layer instead of the UMP form, and the callback still
    // arrives through a frame.
    PrivacyTermHelper::ShowPrivacyOptionsFormAsync(2, [&] { ++done; }).Forget();
    Frames(1);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(ConsentSdk::Calls(), std::vector<std::string>{"UsercentricsShowFirstLayer"});
}

TEST_F(Consent, AdLoadHistory) {
    for (bool r : {true, false, false})
        UMPUtils::RecordLoadAdStatus(r);
    // The history is a bit field with the newest load in the lowest bit and 1 for success. True,
    // false, false gives 1, then 10, then 100 in binary, which is 4.
    EXPECT_EQ(UMPUtils::GetAdStatus(), 4);
    struct Case {
        int recent;
        bool inARow;
        // With inARow the count runs back from the newest load and stops at a success. Asking for
        // 10 loads when three are recorded still gives 2, so unused bits are not taken for
        // failures.
        int failed;
    } cases[] = {{3, false, 2}, {3, true, 2}, {1, true, 1}, {10, false, 2}, {0, false, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(UMPUtils::GetAdsFailedLoadCount(c.recent, c.inARow), c.failed) << c.recent << c.inARow;
    // 3 + 37 makes 40 loads, but the bit field holds the last 32. The early failures have been
    // shifted out, which leaves 32 ones, or -1 as a signed int.
    for (int i = 0; i < 37; ++i)
        UMPUtils::RecordLoadAdStatus(true);
    EXPECT_EQ(UMPUtils::GetAdRecordCount(false), 32);
    EXPECT_EQ(UMPUtils::GetAdRecordCount(true), 40);
    EXPECT_EQ(UMPUtils::GetAdStatus(), -1); // all 32 bits set
    EXPECT_EQ(UMPUtils::GetAdsFailedLoadCount(32, false), 0);
    UMPUtils::ClearAdRecord();
    EXPECT_EQ(UMPUtils::GetAdRecordCount(true), 0);
}

TEST_F(Consent, StoredConsentsThatDoNotParseCountAsNone) {
    for (const char* text : {"", "{", "[]", R"({"consents":7})", R"({"consents":[{"templateId":1,"status":true}]})",
                             R"({"consents":[{"templateId":"a"}]})"}) {
        // Drops the consents held in memory, so the check has to read the text stored in the next
        // line.
        PrivacyTermHelper::Reset();
        PlayerPrefs::SetString(PrivacyTermHelper::PrivacyUsercentericsConsentKey, text);
        EXPECT_FALSE(PrivacyTermHelper::CheckHasUCConsents()) << text;
    }
    const std::string stored = PrivacyTermHelper::StoredConsentsText({{"a", true}, {"b", false}});
    auto back = PrivacyTermHelper::ParseStoredConsents(stored);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1].templateId, "b");
    EXPECT_FALSE((*back)[1].status);
}

TEST_F(Consent, AdaptersGetTheUsercentricsConsentsOrAllowEverything) {
    using Sdk::AdapterConsentSdk;
    AdapterConsentSdk::Reset();
    Velmo::Ads::Base::VelmoAdsTools::InitAdaptersConsent(false);
    EXPECT_TRUE(AdapterConsentSdk::Calls().empty());
    Velmo::Ads::Base::VelmoAdsTools::InitAdaptersConsent(true);
    // With no Usercentrics consents stored, the adapters are told that everything is allowed.
    const std::vector<std::string> allowed{"EngineAdsMetaData:gdpr.consent,true",
                                           "EngineAdsMetaData:privacy.consent,true", "DTExchangeCCPAString:1",
                                           "DTExchangeGdprConsent:true", "DTExchangeGdprConsentString:1"};
    EXPECT_EQ(AdapterConsentSdk::Calls(), allowed);

    AdapterConsentSdk::Reset();
    // The two refusals turn the three GDPR values to false or 0. The privacy.consent flag and the
    // CCPA string keep their allowing values.
    PrivacyTermHelper::SaveUCConsents({{T::Fyber, false}, {T::EngineVendorAds, false}});
    Velmo::Ads::Base::VelmoAdsTools::InitAdaptersConsent(true);
    EXPECT_EQ(AdapterConsentSdk::Calls(),
              (std::vector<std::string>{"EngineAdsMetaData:gdpr.consent,false",
                                        "EngineAdsMetaData:privacy.consent,true", "DTExchangeCCPAString:1",
                                        "DTExchangeGdprConsent:false", "DTExchangeGdprConsentString:0"}));
}

} // namespace
