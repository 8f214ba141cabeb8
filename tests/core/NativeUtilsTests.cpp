/*
 * Drives the static native helpers against a faked phone and compares their answers, the logged
 * Java calls and the error log. The Android paths are steered through Answer, while the iOS
 * bridges are put in by hand through SetBridge to show their fixed answers. Later tests cover the
 * advertising id, which crosses from a worker to the main thread, the device GUID kept in a file,
 * screen recording and the listener for native messages. Since the helpers hold static state,
 * table tests reset it inside their loops.
 */
#include <fstream>
#include <sys/stat.h>

#include "core/Setting/VelmoSetting.h"
#include "core/Tools/PlayerPrefsManager.h"
#include "core/native/NativeUtilsiOSBridge.h"
#include "core/native/ScreenRecordiOSBridge.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Workers.h"
#include "platform/native/NativeMessages.h"
#include "tests/core/NativeTestSupport.h"

namespace {

using namespace Velmo::Core::NativeUtils;
using Native::AndroidPhone;
using Velmo::Core::Tools::PlayerPrefsManager;

// Finds no asset at all, so the settings have to come from the files that the vibration test
// writes.
class NoLoader : public Velmo::Setting::IFileLoader {
public:
    std::optional<std::string> LoadOriginalAsset(const std::string&) override { return std::nullopt; }
};

class NativeUtilsTest : public CoreTest::Phone {
protected:
    NoLoader noLoader;
};

TEST_F(NativeUtilsTest, MailIsOneSendToIntentWithTheBlankAfterTheColon) {
    NativeUtils::SendEmail("help@velmo.com", "Bug", "It broke");
    auto intents = AndroidPhone::StartedIntents();
    ASSERT_EQ(intents.size(), 1u);
    EXPECT_EQ(intents[0].action, "android.intent.action.SENDTO");
    // The blank belongs to the expected text, so an address without it fails here.
    EXPECT_EQ(intents[0].data, "mailto: help@velmo.com");
    EXPECT_EQ(intents[0].extras.at("android.intent.extra.SUBJECT"), "Bug");
    EXPECT_EQ(intents[0].extras.at("android.intent.extra.TEXT"), "It broke");
}

TEST_F(NativeUtilsTest, LocaleAnswers) {
    struct Case {
        std::optional<std::string> language, country;
        std::string throws;
        std::string wantLanguage, wantCountry;
        // Language and country are asked once each and each failure logs one error, hence 2 in the
        // throwing case. A missing answer is no error: it gives "en" and an empty country without
        // a log line.
        size_t errors;
    };
    const Case cases[] = {
        {"fr", "CA", "", "fr", "CA", 0},
        {std::nullopt, std::nullopt, "", "en", "", 0},
        {"fr", "CA", "locale unavailable", "en", "", 2},
    };
    for (const auto& c : cases) {
        Answer([&](auto& s) {
            s.localeLanguage = c.language;
            s.localeCountry = c.country;
            s.localeThrows = c.throws;
        });
        // Made anew for each case, so that errors of the case before are not counted.
        Engine::Debug::Capture log;
        EXPECT_EQ(NativeUtils::GetDefaultLanguage(), c.wantLanguage);
        EXPECT_EQ(NativeUtils::GetCountryCode(), c.wantCountry);
        EXPECT_EQ(log.Count(Engine::LogType::Error), c.errors);
    }
}

// The stored switch wins over the settings, and the settings win over the built-in default, which
// is on. A stored 5 counts as on even when the settings say off.
TEST_F(NativeUtilsTest, VibrationFollowsTheSwitchAndItsDefault) {
    struct Case {
        std::optional<int> stored;
        std::optional<int> settingsDefault;
        bool vibrates;
    };
    const Case cases[] = {
        {0, std::nullopt, false}, {1, std::nullopt, true}, {std::nullopt, std::nullopt, true},
        {std::nullopt, 0, false}, {std::nullopt, 1, true}, {5, 0, true},
    };
    for (const auto& c : cases) {
        // Vibrated time and logged calls add up over calls, so each case has to start from zero.
        CoreTest::ResetPhone();
        PlayerPrefsManager::Clear(NativeUtils::VIBRATION_SWITCH);
        if (c.stored)
            PlayerPrefsManager::SetInt(NativeUtils::VIBRATION_SWITCH, *c.stored);
        // Drops the default loaded by the case before, otherwise a case without one would still
        // see it.
        Velmo::Setting::VelmoSetting::Reset();
        if (c.settingsDefault) {
            const auto content = Engine::AppPaths::ContentPath() / "VelmoSettings";
            Engine::Files::WriteAtomic(content / "VelmoSettings.json",
                                       R"({"SettingsName":["json_VelmoCoreSetting"],
                                           "SettingsPath":["Assets/Resources/VelmoSettings/json_VelmoCoreSetting"]})");
            // The index above names this file; the switch itself is read from here.
            Engine::Files::WriteAtomic(content / "json_VelmoCoreSetting.json",
                                       *c.settingsDefault ? R"({"DefaultEnableVibrate":true})"
                                                          : R"({"DefaultEnableVibrate":false})");
            Velmo::Setting::VelmoSetting::Init(&noLoader);
            ASSERT_TRUE(Velmo::Setting::VelmoSetting::Initialized());
        }
        NativeUtils::Vibrate(std::int64_t{120});
        NativeUtils::Vibrate(HapticTypes::HeavyImpact);
        // The plain call adds 120 ms and the heavy impact adds 40 ms, which makes 160. With
        // vibration off neither call reaches Java.
        EXPECT_EQ(AndroidPhone::VibratedMilliseconds(), c.vibrates ? 160 : 0);
        // The utility object is looked up for every vibration that happens.
        EXPECT_EQ(Native::CallLog::CallsOf("getNativeUtilsImpl").size(), c.vibrates ? 2u : 0u);
    }
    // ResetPhone does not touch the settings, so the last default is dropped here.
    Velmo::Setting::VelmoSetting::Reset();
}

TEST_F(NativeUtilsTest, AndroidAnswersOfTheUtilityObjectAndTheActivity) {
    Answer([](auto& s) {
        s.darkMode = true;
        s.notificationEnabled = false;
        s.lastRespondedFcmSendTimeMs = 1'700'000'123'999;
    });
    EXPECT_TRUE(NativeUtils::CheckIsDarkMode());
    std::optional<bool> permission;
    NativeUtils::CheckNotificationPermission([&](bool on) { permission = on; });
    // The callback has already run when the call returns; no frame is needed on this path.
    EXPECT_EQ(permission, false);
    // A null callback has to be accepted without a crash.
    NativeUtils::CheckNotificationPermission(nullptr);
    // Milliseconds are cut to whole seconds, not rounded: ...123'999 gives ...123, where rounding
    // would give ...124.
    EXPECT_EQ(NativeUtils::GetLastRespondedFCMSendTime(), 1'700'000'123.0);
    EXPECT_EQ(NativeUtils::GetAppTrackingAuthorizationStatus(), "3");
    EXPECT_EQ(NativeUtils::GetDeviceIdfa(), "");
    Native::Device::Update([](auto& f) { f.deviceUniqueIdentifier = "udid-1"; });
    EXPECT_EQ(NativeUtils::GetDeviceCode(), "udid-1");
    NativeUtils::OpenURL("market://details?id=com.velmo.voru");
    EXPECT_EQ(Engine::Application::OpenedURLs(), std::vector<std::string>{"market://details?id=com.velmo.voru"});
}

// This bridge answers with constants and ignores vibration, mail and links, so both the call log
// and the list of opened URLs must stay empty. The permission callback is still called, with
// false.
TEST_F(NativeUtilsTest, TheIosBridgeGivesItsFixedAnswers) {
    NativeUtils::SetBridge(std::make_unique<NativeUtilsiOSBridge>());
    EXPECT_EQ(NativeUtils::GetDefaultLanguage(), "Editor_English");
    EXPECT_EQ(NativeUtils::GetCountryCode(), "");
    EXPECT_FALSE(NativeUtils::CheckIsDarkMode());
    std::optional<bool> permission;
    NativeUtils::CheckNotificationPermission([&](bool on) { permission = on; });
    EXPECT_EQ(permission, false);
    EXPECT_EQ(NativeUtils::GetLastRespondedFCMSendTime(), 0.0);
    EXPECT_EQ(NativeUtils::GetDeviceCode(), "");
    NativeUtils::Vibrate(std::int64_t{100});
    NativeUtils::SendEmail("a@b", "t", "m");
    NativeUtils::OpenURL("https://example.com");
    EXPECT_TRUE(Native::CallLog::Calls().empty());
    EXPECT_TRUE(Engine::Application::OpenedURLs().empty());
}

TEST_F(NativeUtilsTest, AdvertisingIdFromAWorkerIsAppliedOnTheMainThread) {
    struct Case {
        std::optional<Native::AdvertisingIdInfo> info;
        std::string throws;
        bool enabled;
        std::string id;
    };
    // The first result is the opposite of the info's bool: false gives enabled, true gives
    // disabled, and the id is passed on in both cases. A missing id becomes an empty text. Missing
    // info, or an exception even with info present, gives disabled and no id.
    const Case cases[] = {
        {Native::AdvertisingIdInfo{"gaid-1", false}, "", true, "gaid-1"},
        {Native::AdvertisingIdInfo{"gaid-2", true}, "", false, "gaid-2"},
        {Native::AdvertisingIdInfo{std::nullopt, false}, "", true, ""},
        {std::nullopt, "", false, ""},
        {Native::AdvertisingIdInfo{"x", false}, "no play services", false, ""},
    };
    for (const auto& c : cases) {
        // Brings GetAie back to true, which the second case would otherwise leave at false for the
        // third.
        NativeUtils::Reset();
        Answer([&](auto& s) {
            s.advertisingInfo = c.info;
            s.advertisingThrows = c.throws;
        });
        Engine::Debug::Capture log;
        std::optional<std::pair<bool, std::string>> got;
        NativeUtils::GetGoogleAdvertisingIdAsync([&](bool on, const std::string& id) { got.emplace(on, id); });
        // The worker is done after this, so an empty result below proves that the callback waits
        // for a main-thread frame and is not merely late.
        Engine::Workers::WaitIdle();
        EXPECT_FALSE(got);
        EXPECT_TRUE(NativeUtils::GetAie()) << "unchanged until applied";
        Frames(1);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->first, c.enabled);
        EXPECT_EQ(got->second, c.id);
        EXPECT_EQ(NativeUtils::GetAie(), c.enabled);
        // For cases that don't throw, only the bare prefix is searched for, so a failure line with
        // any reason would break them.
        EXPECT_EQ(log.Contains("GetGaidAsync failed: " + c.throws), !c.throws.empty());
    }
}

// The file is read again on each call: overwriting it within the same run is enough to get a new
// GUID, with no reset in between.
TEST_F(NativeUtilsTest, CrossPlatformGuidIsMadeOnceAndABadFileIsReplaced) {
    const auto path = Engine::Application::persistentDataPath() / "DeviceConfig.dat";
    std::string first = NativeUtils::GetCrossPlatformGUID();
    EXPECT_TRUE(NativeUtils::IsGuid(first)) << first;
    EXPECT_EQ(NativeUtils::GetCrossPlatformGUID(), first);
    EXPECT_EQ(Engine::Files::ReadGuarded(path), first);

    // The last text has exactly the 36 characters of a GUID, so checking the length alone would
    // let it through.
    for (const char* bad : {"", "1234", "not-a-guid-at-all-but-36-chars-long!"}) {
        std::ofstream(path, std::ios::trunc) << bad;
        Engine::Debug::Capture log;
        std::string again = NativeUtils::GetCrossPlatformGUID();
        EXPECT_TRUE(NativeUtils::IsGuid(again));
        EXPECT_NE(again, first);
        EXPECT_TRUE(log.Contains("holds no GUID"));
        // The next round has to differ from the GUID just written, not from the very first one.
        first = again;
    }
}

// When the file can be neither read nor written, the caller still gets an identifier, that of the
// device, and the failure is logged.
TEST_F(NativeUtilsTest, CrossPlatformGuidFallsBackToTheDeviceIdentifier) {
    Native::Device::Update([](auto& f) { f.deviceUniqueIdentifier = "udid-9"; });
    // A folder where the file belongs can be neither read nor replaced.
    std::filesystem::create_directories(Engine::Application::persistentDataPath() / "DeviceConfig.dat" / "x");
    Engine::Debug::Capture log;
    EXPECT_EQ(NativeUtils::GetCrossPlatformGUID(), "udid-9");
    EXPECT_TRUE(log.Contains("Failed to access persistent ID file: "));
}

class ScreenRecordTest : public CoreTest::Phone {};

// HasStart goes up only after Java has accepted the start, and Stop calls Java only while it is
// up. So a failed start needs no Stop and causes none.
TEST_F(ScreenRecordTest, StartCountsOnlyWhenTheJavaCallSucceeds) {
    EXPECT_FALSE(ScreenRecord::IsAvailable());
    ScreenRecord::Start();
    EXPECT_TRUE(Native::CallLog::Calls().empty()) << "no bridge before Init";

    ScreenRecord::Init();
    EXPECT_TRUE(ScreenRecord::IsAvailable());
    ScreenRecord::Stop();
    EXPECT_TRUE(Native::CallLog::CallsOf("StopScreenRecord").empty()) << "Stop without Start calls nothing";

    // Makes the Java side throw, with this text as the reason that the log line must carry.
    Answer([](auto& s) { s.screenRecordThrows = "busy"; });
    Engine::Debug::Capture log;
    ScreenRecord::Start();
    EXPECT_TRUE(log.Contains("录屏出错 busy"));
    EXPECT_FALSE(ScreenRecord::Bridge()->HasStart());
    ScreenRecord::Stop();
    EXPECT_TRUE(Native::CallLog::CallsOf("StopScreenRecord").empty());

    Answer([](auto& s) { s.screenRecordThrows.clear(); });
    ScreenRecord::Start();
    EXPECT_TRUE(ScreenRecord::Bridge()->HasStart());
    ScreenRecord::Stop();
    EXPECT_FALSE(ScreenRecord::Bridge()->HasStart());
    // The log was never cleared in this test, so this one call is the only stop out of three that
    // reached Java.
    EXPECT_EQ(Native::CallLog::CallsOf("StopScreenRecord").size(), 1u);

    ScreenRecord::SetSaveFileNamePrefix("voru_");
    ScreenRecord::SetScreenRecordSaveTips("t", "c", "d", "s");
    ScreenRecord::SetScreenRecordShareTitle("share");
    EXPECT_EQ(ArgsOf("SetScreenRecordFileNamePrefix"), (std::vector<std::vector<std::string>>{{"voru_"}}));
    // The share title goes through the same Java method as the tips, told apart by its single
    // argument.
    EXPECT_EQ(ArgsOf("SetScreenRecordSaveTips"),
              (std::vector<std::vector<std::string>>{{"t", "c", "d", "s"}, {"share"}}));
}

// Start and Stop flip HasStart although IsAvailable says false, so the flag alone does not mean
// that anything is recorded.
TEST_F(ScreenRecordTest, TheIosBridgeKeepsTheFlagOnly) {
    ScreenRecord::SetBridge(std::make_unique<ScreenRecordiOSBridge>());
    EXPECT_FALSE(ScreenRecord::IsAvailable());
    ScreenRecord::Start();
    EXPECT_TRUE(ScreenRecord::Bridge()->HasStart());
    ScreenRecord::SetSaveFileNamePrefix("p");
    ScreenRecord::Stop();
    EXPECT_FALSE(ScreenRecord::Bridge()->HasStart());
    EXPECT_TRUE(Native::CallLog::Calls().empty());
}

class ListenerTest : public CoreTest::Phone {};

TEST_F(ListenerTest, InitMakesOneKeptListener) {
    NativeUtilsListener::Init();
    // Counted after the first Init instead of compared with a fixed number, as other persistent
    // roots may exist too.
    const int kept = Engine::SceneManager::PersistentRootCount();
    NativeUtilsListener::Init();
    EXPECT_TRUE(NativeUtilsListener::HasInit());
    EXPECT_EQ(Engine::SceneManager::PersistentRootCount(), kept);
    auto* go = Engine::GameObject::Find("NativeUtilsListener");
    ASSERT_TRUE(go);
    EXPECT_TRUE(go->IsPersistent());
}

// A status that arrives while no callback is set is dropped and not stored, so the old "0" stays.
// A caller who wants the status kept has to set the callback before asking.
TEST_F(ListenerTest, TrackingStatusWithoutACallbackLeavesTheStoredStatus) {
    PlayerPrefsManager::SetString("ATT_STATUS", "0");
    NativeUtilsListener::Init();
    Native::NativeMessages::Send("NativeUtilsListener", "OnRequestATTPermissionFinished", "3");
    Frames(3);
    EXPECT_EQ(PlayerPrefsManager::GetString("ATT_STATUS"), "0");
}

// Firing uses the callback up: the second "1" finds none and is ignored. To hear the later "0" it
// has to be set again.
TEST_F(ListenerTest, NotificationCallbackFiresOnce) {
    NativeUtilsListener::Init();
    std::vector<bool> got;
    NativeUtilsListener::SetNotificationEnabledCallback([&](bool on) { got.push_back(on); });
    Native::NativeMessages::Send("NativeUtilsListener", "OnGetNotificationEnabled", "1");
    Native::NativeMessages::Send("NativeUtilsListener", "OnGetNotificationEnabled", "1");
    Frames(1);
    EXPECT_EQ(got, std::vector<bool>{true});
    NativeUtilsListener::SetNotificationEnabledCallback([&](bool on) { got.push_back(on); });
    Native::NativeMessages::Send("NativeUtilsListener", "OnGetNotificationEnabled", "0");
    Frames(1);
    EXPECT_EQ(got, (std::vector<bool>{true, false}));
}

} // namespace
