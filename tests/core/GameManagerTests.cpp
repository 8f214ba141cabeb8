/*
 * Checks the manager registry: its behaviour before Init, lookup by type, and the order of work
 * within a frame. A frame runs the logic step, then the managers' updates, then the due logic
 * actions, and last the main-thread queue; the tests read this order from the shared log. Further
 * tests change the set of managers while the registry is walking it, and cover pause, resume,
 * destruction and application quit. Take is often called just to drop setup entries such as Init
 * before the part under test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "tests/core/GameManagerTestSupport.h"

namespace CoreTest {

// The managers need distinct types because the type is the registry key. The namespace is part of
// that key: this one is found as "CoreTest.FsmManager".
struct FsmManager : RecordingManager {
    using RecordingManager::RecordingManager;
};
// Has no log, so its calls leave no trace in the expected lists; its presence is checked through
// GetManager.
struct OtherManager : RecordingManager {
    OtherManager() : RecordingManager(nullptr, "other") {}
};

namespace {

using Velmo::Core::GameManager;

// Frames a little longer than the 0.02 s step: exactly one step per frame.
constexpr float kFrame = 0.025f;

// Uses no fixture, since Registry calls Init during its setup. The singleton and its host object
// exist as soon as Instance is called, but most calls are refused until Init.
TEST(GameManagerInit, UseBeforeInitRaisesTheFrameworkMessage) {
    Engine::Runtime::Reset();
    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->gameObject()->name(), "Mono Singleton:Velmo.Core.GameManager");
    try {
        gm->DoActionInMainThread([] {});
        FAIL() << "no error";
    } catch (const Velmo::Core::GameManagerNotInitialized& e) {
        EXPECT_STREQ(e.what(), "[GM] 请在GameManager.Init()之后再使用GameManager！");
    }
    EXPECT_THROW(gm->GetManager<FsmManager>(), Velmo::Core::GameManagerNotInitialized);
    EXPECT_THROW(gm->AddManager<FsmManager>(), Velmo::Core::GameManagerNotInitialized);
    gm->RemoveManager<FsmManager>(); // allowed before Init
    gm->Pause();
    Engine::Runtime::Reset();
}

TEST_F(Registry, ManagersAreKeyedByTypeAndTheFirstOneStays) {
    auto* first = static_cast<FsmManager*>(gm->AddManager(std::make_unique<FsmManager>(&log, "first")));
    Engine::Debug::Capture capture;
    // A refused add returns the manager already registered, so the caller must go on with the
    // returned pointer and not with the one it passed in.
    auto* again = gm->AddManager(std::make_unique<FsmManager>(&log, "second"));
    EXPECT_EQ(again, first);
    EXPECT_EQ(gm->AddManager<FsmManager>(), first);
    EXPECT_EQ(Take(), (Log{"first.Init"})); // the second one is never initialised
    EXPECT_TRUE(capture.Contains("CoreTest.FsmManager已经被加入到Gamemanager中了"));
    // One warning for each refused add: the one that passed an instance and the one that named
    // only the type.
    EXPECT_EQ(capture.Count(Engine::LogType::Warning), 2u);

    EXPECT_EQ(gm->GetManager<FsmManager>(), first);
    EXPECT_EQ(gm->GetManager<OtherManager>(), nullptr);
    EXPECT_EQ(gm->GetManager("CoreTest.FsmManager"), first);
    EXPECT_EQ(gm->GetManager("FsmManager"), nullptr);
    EXPECT_EQ(gm->GetManager("No.Such.Type"), nullptr);

    gm->RemoveManager<FsmManager>();
    EXPECT_EQ(Take(), (Log{"first.OnDestroy"}));
    EXPECT_EQ(gm->GetManager<FsmManager>(), nullptr);
    gm->RemoveManager<FsmManager>(); // not registered: ignored
    EXPECT_NE(gm->AddManager<OtherManager>(), nullptr);
}

TEST_F(Registry, AfterEachStepManagersUpdateWithTheFrameCountThenDueActionsRun) {
    gm->AddManager(std::make_unique<FsmManager>(&log, "a"));
    gm->AddManager(std::make_unique<RecordingManager>(&log, "b"));
    Take();
    // Posted outside a step with delay 0: due at the end of the next step.
    gm->DoActionInLogicLoop([&] { log.push_back("action 0"); }, 0);
    Frames(1, kFrame);
    EXPECT_EQ(Take(), (Log{"step 1", "a.Update(1)", "b.Update(1)", "action 0"}));

    // Advance to frame 10, then post delay 3 (twice) and a delay 1 during step 10.
    Frames(9, kFrame);
    ASSERT_EQ(looper->FrameCount, 10u);
    Take();
    // Posted at frame 10, delay 3 is due at frame 13 and delay 1 at frame 11. The negative delay
    // runs at the next step, ahead of delay 1 although it was posted later, so the due frame
    // decides the order. Actions with the same due frame keep their posting order.
    gm->DoActionInLogicLoop([&] { log.push_back("delay3 first"); }, 3);
    gm->DoActionInLogicLoop([&] { log.push_back("delay3 second"); }, 3);
    gm->DoActionInLogicLoop([&] { log.push_back("delay1"); }, 1);
    gm->DoActionInLogicLoop([&] { log.push_back("negative"); }, -5);
    Frames(3, kFrame);
    EXPECT_EQ(Take(),
              (Log{"step 11", "a.Update(11)", "b.Update(11)", "negative", "delay1", "step 12", "a.Update(12)",
                   "b.Update(12)", "step 13", "a.Update(13)", "b.Update(13)", "delay3 first", "delay3 second"}));
    EXPECT_EQ(gm->PendingLogicActions(), 0u);
}

TEST_F(Registry, MainThreadQueueDrainsAfterTheLogicLoopIncludingActionsPostedMeanwhile) {
    gm->AddManager(std::make_unique<FsmManager>(&log, "a"));
    Take();
    gm->DoActionInMainThread([&] {
        log.push_back("queued 1");
        // Goes to the back of the queue, hence behind "queued 2", but still runs in this frame
        // because the queue is drained until it is empty.
        gm->DoActionInMainThread([&] { log.push_back("posted by queued 1"); });
    });
    gm->DoActionInMainThread(nullptr); // none: skipped
    gm->DoActionInMainThread([&] { log.push_back("queued 2"); });
    Frames(1, kFrame);
    EXPECT_EQ(Take(), (Log{"step 1", "a.Update(1)", "queued 1", "queued 2", "posted by queued 1"}));
    EXPECT_EQ(gm->PendingMainThreadActions(), 0u);
}

TEST_F(Registry, AFailingActionPropagatesAndTheRestStayForTheNextFrame) {
    gm->DoActionInMainThread([] { throw std::runtime_error("bad action"); });
    gm->DoActionInMainThread([&] { log.push_back("after"); });
    // Without steps the log can hold nothing but entries from the queue.
    looper->Enable = false;
    // Called directly, Update lets the exception out. The failing action has already left the
    // queue by then, so one action remains and the failure is not repeated.
    EXPECT_THROW(gm->Update(), std::runtime_error);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(gm->PendingMainThreadActions(), 1u);
    // Through the engine frame the failure is logged; the queue goes on next time.
    Engine::Debug::Capture capture;
    Frames(1, kFrame);
    EXPECT_EQ(Take(), (Log{"after"}));
}

TEST_F(Registry, BackgroundAndFocusEventsNotifyTheManagersOnce) {
    gm->AddManager(std::make_unique<FsmManager>(&log, "a"));
    Take();
    // Going to the background raises both events, and the second must not pause again. Logic steps
    // go on while paused: the step and the manager's update still appear.
    Engine::Application::NotifyPause(true);
    Engine::Application::NotifyFocus(false);
    Frames(1, kFrame);
    EXPECT_EQ(Take(), (Log{"a.OnPause", "step 1", "a.Update(1)"}));
    EXPECT_TRUE(gm->paused);
    Engine::Application::NotifyFocus(true);
    Engine::Application::NotifyPause(false);
    // Keeps step entries out, so the log shows the single resume for the two events.
    looper->Enable = false;
    Frames(1, kFrame);
    EXPECT_EQ(Take(), (Log{"a.OnResume"}));
    EXPECT_FALSE(gm->paused);
    // Focus lost while running pauses too.
    Engine::Application::NotifyFocus(false);
    Frames(1, kFrame);
    EXPECT_EQ(Take(), (Log{"a.OnPause"}));
}

TEST_F(Registry, AManagerAddedSinceTheLastStepIsStillPausedAndARemovedOneIsNot) {
    gm->AddManager(std::make_unique<FsmManager>(&log, "a"));
    gm->AddManager(std::make_unique<RecordingManager>(&log, "b"));
    gm->RemoveManager<FsmManager>();
    Take();
    // Pause comes before any step has run, so it must work from the current set of managers and
    // not from a list prepared by the last step.
    gm->Pause();
    EXPECT_EQ(Take(), (Log{"b.OnPause"}));
}

struct SelfRemoving : RecordingManager {
    using RecordingManager::RecordingManager;
    void Update(std::uint32_t frame) override {
        RecordingManager::Update(frame);
        // The manager is still inside its own Update when it is removed, and the next line runs
        // after that. The registry must therefore keep the object alive until the call has
        // returned.
        Velmo::Core::GameManager::Instance()->RemoveManager<SelfRemoving>();
        Velmo::Core::GameManager::Instance()->AddManager<OtherManager>();
    }
};

TEST_F(Registry, AManagerMayRemoveItselfAndAddOthersDuringItsUpdate) {
    gm->AddManager(std::make_unique<SelfRemoving>(&log, "self"));
    gm->AddManager(std::make_unique<RecordingManager>(&log, "b"));
    Take();
    Frames(1, kFrame);
    // OnDestroy is called at once, within the update, and b still gets its turn although the entry
    // before it has gone. The log says nothing of OtherManager, which has none to write to.
    EXPECT_EQ(Take(), (Log{"step 1", "self.Update(1)", "self.OnDestroy", "b.Update(1)"}));
    EXPECT_EQ(gm->GetManager<SelfRemoving>(), nullptr);
    EXPECT_NE(gm->GetManager<OtherManager>(), nullptr);
}

struct Victim : RecordingManager {
    using RecordingManager::RecordingManager;
};

// Removes the victim from whichever callback of the pass it is in.
struct RemovingOther : RecordingManager {
    using RecordingManager::RecordingManager;
    // Logs before removing, so the remover's own entry is at index 0 and the victim's OnDestroy at
    // index 1, where the test looks for it.
    void OnPause() override {
        RecordingManager::OnPause();
        Velmo::Core::GameManager::Instance()->RemoveManager<Victim>();
    }
    void OnResume() override {
        RecordingManager::OnResume();
        Velmo::Core::GameManager::Instance()->RemoveManager<Victim>();
    }
    void OnDestroy() override {
        RecordingManager::OnDestroy();
        Velmo::Core::GameManager::Instance()->RemoveManager<Victim>();
    }
};

TEST_F(Registry, AManagerRemovedDuringPauseResumeOrDestroyStaysAliveUntilThePassEnds) {
    // Without the pass guard the removed manager is freed while the pass still holds it.
    for (int pass = 0; pass < 3; ++pass) {
        // The remover is added first, so the pass reaches it while the victim is still ahead. The
        // rounds cover pause, resume and destruction in turn; destruction has to be last because
        // gm is gone afterwards.
        gm->AddManager(std::make_unique<RemovingOther>(&log, "a"));
        gm->AddManager(std::make_unique<Victim>(&log, "b"));
        Take();
        if (pass == 0)
            gm->Pause();
        else if (pass == 1)
            gm->Resume();
        else
            gm->DestroySelf();
        const Log got = Take();
        ASSERT_GE(got.size(), 2u);
        EXPECT_EQ(got[1], "b.OnDestroy") << pass;
        // After DestroySelf gm must not be used. In the earlier rounds the remover is taken out so
        // that the next round can register a new one under the same type.
        if (pass < 2) {
            EXPECT_EQ(gm->GetManager<Victim>(), nullptr);
            gm->RemoveManager<RemovingOther>();
        }
    }
}

TEST_F(Registry, DestroyingTheHostDestroysTheManagersUnlessTheAppQuit) {
    gm->AddManager(std::make_unique<FsmManager>(&log, "a"));
    Take();
    gm->DestroySelf();
    EXPECT_EQ(Take(), (Log{"a.OnDestroy"}));
    // Existing only looks, whereas Instance below creates a new registry. The fixture's gm pointer
    // is stale from here on, so the test continues with next.
    EXPECT_EQ(GameManager::Existing(), nullptr);

    // This registry gets no looper, so the frame below adds no step entries.
    GameManager* next = GameManager::Instance();
    next->Init();
    next->AddManager(std::make_unique<FsmManager>(&log, "b"));
    Engine::Application::Quit();
    Frames(1, kFrame);
    Engine::Runtime::Shutdown();
    EXPECT_TRUE(GameManager::DontDispose);
    EXPECT_EQ(Take(), (Log{"b.Init"})); // quit leaves the managers alone
}

} // namespace
} // namespace CoreTest

namespace CoreTest {
namespace {

// The registry's place in the frame: its Update (logic step, then the main-thread
// queue) runs before the Update of ordinary components, whenever they were added.
TEST(GameManagerFrame, TheRegistryUpdatesBeforeOrdinaryComponents) {
    Engine::Runtime::Reset();
    Log log;
    // Created before the registry on purpose: if creation order decided, its Update would come
    // first.
    auto* early = Engine::GameObject::Create("Match")->AddComponent<EngineTest::Recorder>(&log, "match");
    auto* gm = Velmo::Core::GameManager::Instance();
    gm->Init();
    gm->SetLooper(std::make_unique<StepLooper>(&log));
    gm->DoActionInMainThread([&] { log.push_back("main-thread action"); });
    (void)early;
    // Drops what was logged while the objects were being set up, so the list covers exactly one
    // frame.
    log.clear();
    // 0.025 s is longer than one 0.02 s step and shorter than two, so exactly one step runs.
    Engine::Runtime::RunFrame(0.025f);
    EXPECT_EQ(log, (Log{"match.Start", "step 1", "main-thread action", "match.Update", "match.LateUpdate"}));
    Engine::Runtime::Reset();
}

} // namespace
} // namespace CoreTest
