/*
 * Checks that the native listener can be reached from threads other than the main one. The first
 * test posts tracking statuses from two threads and shows that storing, saving and calling back
 * wait for the main thread's frames. The second swaps a one-shot callback on one thread while the
 * main thread delivers answers.
 */
#include <thread>

#include "core/Tools/PlayerPrefsManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/native/NativeMessages.h"
#include "tests/core/NativeTestSupport.h"

namespace {

using Velmo::Core::NativeUtils::NativeUtilsListener;
using Velmo::Core::Tools::PlayerPrefsManager;

class ListenerThreads : public CoreTest::Phone {};

TEST_F(ListenerThreads, TrackingStatusFromAnotherThreadIsStoredSavedAndCalledBackOnTheMainThread) {
    NativeUtilsListener::Init();
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> got;
    NativeUtilsListener::SetAttCallback([&](const std::string& status) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        got.push_back(status);
    });
    auto* listener = Engine::GameObject::Find("NativeUtilsListener")->GetComponent<NativeUtilsListener>();
    // Once as a native message sent from the phone's thread, once called on the
    // listener from another thread directly.
    std::thread phone(
        [] { Native::NativeMessages::Send("NativeUtilsListener", "OnRequestATTPermissionFinished", "2"); });
    phone.join();
    std::thread other([listener] { listener->OnRequestATTPermissionFinished("3"); });
    other.join();
    // Both threads have finished, yet no callback has run: that work waits for a frame.
    EXPECT_TRUE(got.empty());
    Frames(2);
    // "2" was sent first, but as a message it is delivered a step later than the direct call, so
    // "3" arrives first and "2" is the status that stays.
    EXPECT_EQ(got, (std::vector<std::string>{"3", "2"}));
    EXPECT_EQ(PlayerPrefsManager::GetString("ATT_STATUS"), "2");
    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefsManager::GetString("ATT_STATUS"), "2") << "saved";
}

TEST_F(ListenerThreads, CallbacksSetFromAnotherThreadWhileMessagesArrive) {
    NativeUtilsListener::Init();
    auto* listener = Engine::GameObject::Find("NativeUtilsListener")->GetComponent<NativeUtilsListener>();
    int fired = 0;
    std::thread setter([&] {
        for (int i = 0; i < 100; ++i)
            NativeUtilsListener::SetNotificationEnabledCallback([&](bool) { ++fired; });
    });
    for (int i = 0; i < 100; ++i)
        listener->OnGetNotificationEnabled("1");
    setter.join();
    listener->OnGetNotificationEnabled("1");
    // After the join the last callback is either already used or still waiting for the final call,
    // so at least one fires. The upper bound is the 101 answers, each firing at most one callback.
    EXPECT_GE(fired, 1);
    EXPECT_LE(fired, 101);
}

} // namespace
