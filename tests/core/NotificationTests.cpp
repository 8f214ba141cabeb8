/*
 * Covers two separate ways to schedule notifications. NotificationHelper works through a bridge to
 * Java, numbers its notifications itself and saves pairs of caller id and Java id in the
 * preferences, so that a later run can still cancel them. NotificationManager and its Android
 * sender use the engine's local notifications with one channel and remember what was sent in this
 * run. The helper tests mostly compare the saved text and the logged clear calls, and often empty
 * the call log after Init because Init itself clears.
 */
#include "core/Tools/PlayerPrefsManager.h"
#include "core/native/LocalNotificationiOSBridge.h"
#include "core/notification/NotificationManager.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LocalNotifications.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/core/NativeTestSupport.h"

namespace {

using namespace Velmo::Core::NativeUtils;
using Native::AndroidNotificator;
using Velmo::Core::Tools::PlayerPrefsManager;
using Velmo::Notification::AndroidNotificationSender;
using Velmo::Notification::NotificationManager;
using Calls = std::vector<std::vector<std::string>>;

class NotificationHelperTest : public CoreTest::Phone {
protected:
    static std::string Saved() { return PlayerPrefsManager::GetString(NotificationHelper::SAVED_ID, ""); }
    // A restart: the preferences as saved, a fresh bridge and a fresh call log.
    static void Restart() {
        // Reload drops what was not saved, so the order matters. Without a bridge the next Init
        // has only the preferences to go by.
        PlayerPrefsManager::Save();
        Engine::PlayerPrefs::Reload();
        NotificationHelper::SetBridge(nullptr);
        Native::CallLog::Clear();
    }
};

// The id sent to Java comes from a saved counter, not from the caller: 500 is passed each time and
// never appears in the calls. The counter holds the next id, so after 1000 and then 1 it stands at
// 2.
TEST_F(NotificationHelperTest, JavaIdsRollFrom1To1000ThenBackTo1) {
    NotificationHelper::Init();
    for (int i = 1; i <= 1001; ++i)
        NotificationHelper::RegisterNotify(500, "t", "c", 60, false);
    auto shown = ArgsOf("ShowNotification");
    ASSERT_EQ(shown.size(), 1001u);
    EXPECT_EQ(shown[0][0], "1");
    EXPECT_EQ(shown[1][0], "2");
    EXPECT_EQ(shown[999][0], "1000");
    EXPECT_EQ(shown[1000][0], "1");
    EXPECT_EQ(PlayerPrefsManager::GetInt(NotificationHelper::TOP_ID), 2);
    EXPECT_EQ(shown[0], (std::vector<std::string>{"1", "Voru", "t", "c", "60", "false"}));
}

TEST_F(NotificationHelperTest, ACallerIdIsCancelledUnderTheJavaIdItWasSentAsAfterARestart) {
    // Starts the counter at 3 so that caller id 7 and the Java id differ; cancelling by the wrong
    // one would then show.
    PlayerPrefsManager::SetInt(NotificationHelper::TOP_ID, 3);
    NotificationHelper::Init();
    NotificationHelper::RegisterNotify(7, "t", "c", 60, true);
    EXPECT_EQ(Saved(), "7:3");
    EXPECT_EQ(AndroidNotificator::Scheduled().count(3), 1u);

    Restart();
    NotificationHelper::Init();
    auto cleared = ArgsOf("ClearNotification");
    ASSERT_FALSE(cleared.empty());
    // Only the first call is checked, since Init goes on to clear the ids of its own run
    // afterwards.
    EXPECT_EQ(cleared[0], std::vector<std::string>{"3"});
    EXPECT_TRUE(AndroidNotificator::Scheduled().empty());
    EXPECT_EQ(Saved(), "");
}

TEST_F(NotificationHelperTest, ClearingACallerIdInTheSameRun) {
    NotificationHelper::Init();
    NotificationHelper::RegisterNotify(7, "a", "a", 10, false); // Java 1
    NotificationHelper::RegisterNotify(8, "b", "b", 10, false); // Java 2
    NotificationHelper::RegisterNotify(7, "c", "c", 10, false); // Java 3
    Native::CallLog::Clear();
    NotificationHelper::ClearNotifys(7);
    // One caller id can stand for several notifications. The saved pairs are 7:1, 8:2 and 7:3, so
    // clearing 7 cancels Java ids 1 and 3 and leaves 8:2.
    EXPECT_EQ(ArgsOf("ClearNotification"), (Calls{{"1"}, {"3"}}));
    EXPECT_EQ(Saved(), "8:2");
    EXPECT_EQ(AndroidNotificator::Scheduled().size(), 1u);
}

// An entry without a colon is both caller id and Java id. Whole entries are compared, so clearing
// 5 leaves 15 and 25 alone. Clearing one id also leaves unreadable entries such as "x" in place.
TEST_F(NotificationHelperTest, LegacySavedTexts) {
    struct Case {
        const char* saved;
        int clear;
        const char* after;
        Calls javaCleared;
    };
    const Case cases[] = {
        {"15,5,25", 5, "15,25", {{"5"}}},
        {"5", 5, "", {{"5"}}},
        {"15,25", 5, "15,25", {{"5"}}}, // nobody saved 5: taken as the Java id, as before
        {"5,x,6:2", 6, "5,x", {{"2"}}},
    };
    for (const auto& c : cases) {
        CoreTest::ResetPhone();
        NotificationHelper::Init();
        // Written after Init, because Init would cancel these entries and empty the text.
        PlayerPrefsManager::SetString(NotificationHelper::SAVED_ID, c.saved);
        Native::CallLog::Clear();
        NotificationHelper::ClearNotifys(c.clear);
        EXPECT_EQ(Saved(), c.after) << c.saved;
        EXPECT_EQ(ArgsOf("ClearNotification"), c.javaCleared) << c.saved;
    }
}

TEST_F(NotificationHelperTest, InitClearsLegacyAndNewEntriesAndSkipsGarbage) {
    PlayerPrefsManager::SetString(NotificationHelper::SAVED_ID, "4,x,9:12,");
    NotificationHelper::Init();
    // The saved entries, then ClearAllNotifications of a run that registered nothing (id 1).
    EXPECT_EQ(ArgsOf("ClearNotification"), (Calls{{"4"}, {"12"}, {"1"}}));
    // The unreadable entry goes too: Init empties the whole text, unlike clearing a single id.
    EXPECT_EQ(Saved(), "");
}

// Clearing everything covers the Java ids given out in this run, and falls back to id 1 when there
// are none. After two registrations it clears 1 and 2 and empties the queue.
TEST_F(NotificationHelperTest, ClearAllWithNothingRegisteredClears1) {
    NotificationHelper::Init();
    Native::CallLog::Clear();
    NotificationHelper::ClearAllNotifications();
    EXPECT_EQ(ArgsOf("ClearNotification"), (Calls{{"1"}}));
    NotificationHelper::RegisterNotify(1, "t", "c", 5, false);
    NotificationHelper::RegisterNotify(2, "t", "c", 5, false);
    Native::CallLog::Clear();
    NotificationHelper::ClearAllNotifications();
    EXPECT_EQ(ArgsOf("ClearNotification"), (Calls{{"1"}, {"2"}}));
    EXPECT_TRUE(NotificationHelper::Bridge()->RegisterQueue.empty());
}

// Before Init a registration is dropped, not kept for later: no call is logged and nothing is
// saved.
TEST_F(NotificationHelperTest, WithoutABridgeNothingIsScheduled) {
    EXPECT_FALSE(NotificationHelper::Inited());
    EXPECT_FALSE(NotificationHelper::PackageInstalled("com.facebook.katana"));
    NotificationHelper::RegisterNotify(3, "t", "c", 5, false);
    EXPECT_TRUE(Native::CallLog::Calls().empty());
    EXPECT_EQ(Saved(), "");
}

TEST_F(NotificationHelperTest, TheIosBridgeKeepsIdsOnly) {
    auto bridge = std::make_unique<LocalNotificationiOSBridge>();
    EXPECT_FALSE(bridge->OnStart());
    bridge->RegisterNotify(4, "t", "c", 1, false);
    EXPECT_TRUE(bridge->RegisterQueue.empty()) << "not before Init";
    bridge->Init();
    bridge->RegisterNotify(4, "t", "c", 1, false);
    bridge->RegisterNotify(4, "t", "c", 1, false);
    bridge->ClearAllNotifications();
    // The same id registered twice is kept once, and ClearAllNotifications does not remove it.
    EXPECT_EQ(bridge->RegisterQueue, std::vector<int>{4});
    EXPECT_FALSE(bridge->PackageInstalled("x"));
    EXPECT_TRUE(Native::CallLog::Calls().empty());
}

class SenderTest : public CoreTest::Phone {};

TEST_F(SenderTest, TheChannelAndSendingBeforeInit) {
    // Freezes the clock so that the fire time can be compared exactly. It is put back right after
    // sending, before any ASSERT could leave the test early.
    Engine::DateTime::SetOverride([] { return std::int64_t{1'000'000}; });
    NotificationManager::SendNotification("Come back", "Your table waits", 3600, "icon_s", "icon_l");
    Engine::DateTime::SetOverride(nullptr);
    // Sending was enough to initialise the sender, including its persistent object and the
    // channel.
    EXPECT_TRUE(AndroidNotificationSender::IsInitialized());
    auto* go = Engine::GameObject::Find("NotificationBehaviour");
    ASSERT_TRUE(go);
    EXPECT_TRUE(go->IsPersistent());

    auto channels = Engine::LocalNotifications::Channels();
    ASSERT_EQ(channels.size(), 1u);
    const auto& ch = channels[0];
    EXPECT_EQ(ch.id, "channel_id");
    EXPECT_EQ(ch.name, "Default Channel");
    EXPECT_EQ(ch.description, "Generic notifications");
    EXPECT_EQ(ch.group, "");
    EXPECT_EQ(ch.importance, 4);
    EXPECT_FALSE(ch.canBypassDnd);
    EXPECT_TRUE(ch.canShowBadge);
    EXPECT_TRUE(ch.enableLights);
    EXPECT_FALSE(ch.enableVibration);
    EXPECT_TRUE(ch.vibrationPattern.empty());
    EXPECT_EQ(ch.lockScreenVisibility, 1);

    auto sent = Engine::LocalNotifications::Scheduled();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].channelId, "channel_id");
    EXPECT_EQ(sent[0].notification.title, "Come back");
    EXPECT_EQ(sent[0].notification.text, "Your table waits");
    EXPECT_EQ(sent[0].notification.smallIcon, "icon_s");
    EXPECT_EQ(sent[0].notification.largeIcon, "icon_l");
    // The delay is given in seconds and the clock in milliseconds: 3600 becomes 3'600'000, so the
    // notification fires at 4'600'000.
    EXPECT_EQ(sent[0].notification.fireTimeUnixMs, 1'000'000 + 3'600'000);
    EXPECT_FALSE(sent[0].notification.showInForeground);
    EXPECT_EQ(sent[0].notification.number, 1);
}

TEST_F(SenderTest, ClearAllThenReSendSendsTheRunsNotificationsAgain) {
    AndroidNotificationSender::ReSendNotification(); // not initialised: nothing
    EXPECT_EQ(Engine::LocalNotifications::CancelAllCount(), 0);
    NotificationManager::Init();
    NotificationManager::Init();
    // The first Init cancels what was scheduled before; the second does nothing, so the count
    // stays at 1.
    EXPECT_EQ(Engine::LocalNotifications::CancelAllCount(), 1) << "Init runs once";
    NotificationManager::SendNotification("a", "1", 10, "", "");
    NotificationManager::SendNotification("b", "2", 20, "", "");
    NotificationManager::ClearAll();
    EXPECT_TRUE(Engine::LocalNotifications::Scheduled().empty());
    EXPECT_EQ(AndroidNotificationSender::NotificationInfos().size(), 2u) << "ClearAll cancels but keeps";
    AndroidNotificationSender::ReSendNotification();
    auto again = Engine::LocalNotifications::Scheduled();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].notification.title, "a");
    EXPECT_EQ(again[1].notification.title, "b");
    // Two first sends and two repeats: resending schedules anew from the kept list, in the order
    // of the first sends.
    EXPECT_EQ(Engine::LocalNotifications::SentSoFar().size(), 4u);
}

} // namespace
