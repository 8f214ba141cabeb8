/*
 * Pins down the order in which the engine calls components, coroutines and application events
 * within a frame. Recorder components append tagged entries to one log owned by the fixture; a
 * test runs frames, takes the log and compares it with the exact sequence expected. Taking the log
 * also empties it, so each comparison covers only what happened since the last one. Further tests
 * cover which callbacks are detected for a component type, the clock, and the loop that runs in
 * real time.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Object;
using Log = std::vector<std::string>;
using EngineTest::Recorder;

class FrameOrder : public EngineTest::EngineTest {
protected:
    // Each call makes a new object with the tag as its name, so a test can look the object up by
    // the tag it sees in the log.
    Recorder* Add(const std::string& tag) { return GameObject::Create(tag)->AddComponent<Recorder>(&log, tag); }
    // Swapping hands over the entries and leaves the log empty. Tests also call it just to discard
    // entries from their setup.
    Log Take() {
        Log out;
        out.swap(log);
        return out;
    }
    Log log;
};

// Runs up to its first co_await as soon as it is started, so "task.start" is logged before any
// frame. Each wait then resumes at its own point of the frame: after the updates, and after the
// late updates.
Engine::Routine Phases(Log* log) {
    log->push_back("task.start");
    co_await Engine::NextFrame{};
    log->push_back("task.frame");
    co_await Engine::EndOfFrame{};
    log->push_back("task.endOfFrame");
}

TEST_F(FrameOrder, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
    Recorder* a = Add("A");
    Recorder* b = Add("B");
    EXPECT_EQ(Take(), (Log{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    (void)a->StartCoroutine(Phases(&log));
    // The destruction is requested in LateUpdate but carried out last, which is why B.OnDisable
    // and B.OnDestroy follow "task.endOfFrame".
    b->onLateUpdate = [](Recorder* self) { Object::Destroy(self->gameObject()); };
    // Only queued here: the pause entries are absent from the next check and open the frame after
    // it.
    Engine::Application::NotifyPause(true);
    EXPECT_EQ(Take(), (Log{"task.start"}));

    Engine::Runtime::RunFrame(0.02f);
    EXPECT_EQ(Take(), (Log{"A.Pause(true)", "B.Pause(true)", "A.Start", "B.Start", "A.Update", "B.Update", "task.frame",
                           "A.LateUpdate", "B.LateUpdate", "task.endOfFrame", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(Engine::Runtime::CurrentPhase(), Engine::Runtime::Phase::Idle);
}

TEST_F(FrameOrder, EnableDisableAndDestroyDuringUpdate) {
    Recorder* a = Add("A");
    Recorder* b = Add("B");
    Recorder* c = Add("C");
    Recorder* d = Add("D");
    Frames(1);
    Take();

    // Mixes immediate and deferred changes in the middle of an update pass. B, C and D all come
    // after A, so none of them may still be updated in this frame.
    a->onUpdate = [&](Recorder*) {
        b->SetEnabled(false);
        Object::Destroy(c);
        Object::DestroyImmediate(d->gameObject());
        Add("E");
        a->onUpdate = nullptr;
    };
    Frames(1);
    // Disabling and immediate destruction call back at once; the deferred one waits
    // for the end of the frame and C is not ticked meanwhile; E starts next frame.
    EXPECT_EQ(Take(), (Log{"A.Update", "B.OnDisable", "D.OnDisable", "D.OnDestroy", "E.Awake", "E.OnEnable",
                           "A.LateUpdate", "C.OnDisable", "C.OnDestroy"}));

    Frames(1);
    EXPECT_EQ(Take(), (Log{"E.Start", "A.Update", "E.Update", "A.LateUpdate", "E.LateUpdate"}));

    // B had its Start in the very first frame, so enabling it again gives OnEnable but no second
    // Start.
    b->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(),
              (Log{"B.OnEnable", "A.Update", "B.Update", "E.Update", "A.LateUpdate", "B.LateUpdate", "E.LateUpdate"}));
}

TEST_F(FrameOrder, InactiveObjectsWaitForActivation) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    // Deactivated before the components are added, so even their Awake has to wait for the parent
    // to become active.
    parent->SetActive(false);
    Recorder* r = child->AddComponent<Recorder>(&log, "C");
    Recorder* off = child->AddComponent<Recorder>(&log, "Off");
    off->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    // Awake runs for disabled components too; OnEnable only for enabled ones.
    EXPECT_EQ(Take(), (Log{"C.Awake", "C.OnEnable", "Off.Awake"}));
    Frames(1);
    EXPECT_EQ(Take(), (Log{"C.Start", "C.Update", "C.LateUpdate"}));

    // Only "C" reports OnDisable: "Off" was never enabled, so it has nothing to undo.
    child->SetActive(false);
    EXPECT_EQ(Take(), (Log{"C.OnDisable"}));
    EXPECT_FALSE(r->isActiveAndEnabled());
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

// Created last in the test below and still expected first, because a lower number outranks the
// order of adding.
struct EarlyRecorder : Recorder {
    using Recorder::Recorder;
    int ExecutionOrder() const override { return -10; }
};

TEST_F(FrameOrder, ExecutionOrderRunsLowerFirstThenInAddOrder) {
    Add("First");
    Add("Second");
    GameObject::Create("Early")->AddComponent<EarlyRecorder>(&log, "Early");
    Frames(1);
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Early.Update", "First.Update", "Second.Update", "Early.LateUpdate", "First.LateUpdate",
                           "Second.LateUpdate"}));
}

// Component types that declare their frame callbacks in different places: each
// override must be called every frame, however its type reaches it.
struct Ticks {
    int updates = 0;
    int lateUpdates = 0;
};
// Overrides Start, which is not called per frame, so the type must count as having no frame
// callbacks.
struct Silent : Engine::Component {
    void Start() override {}
};
// The overrides are private, so they cannot be named from outside the class. They must be detected
// all the same, or the frame loop would pass this type over.
class PrivateOverrides : public Engine::Component {
public:
    explicit PrivateOverrides(Ticks* t) : t_(t) {}

private:
    void Update() override { ++t_->updates; }
    void LateUpdate() override { ++t_->lateUpdates; }
    Ticks* t_;
};
struct LateBase : Engine::Component {
    explicit LateBase(Ticks* t) : t(t) {}
    void LateUpdate() override { ++t->lateUpdates; }
    Ticks* t;
};
// Declares nothing itself: its LateUpdate comes from a class between it and Component, and looking
// at the type's own members alone would miss it.
struct InheritsLate : LateBase {
    using LateBase::LateBase;
};
// The callback sits in a base that is itself a template instance, another place where detection
// has to find it.
template <typename Self>
struct UpdatingBase : Engine::Component {
    explicit UpdatingBase(Ticks* t) : t(t) {}
    void Update() override { ++t->updates; }
    Ticks* t;
};
struct FromTemplate : UpdatingBase<FromTemplate> {
    using UpdatingBase::UpdatingBase;
};

// What the frame loop knows of each type: only inherited no-ops are passed over.
using Engine::detail::FrameCallbacks;
// Checked at compile time. A missing bit would mean an override silently never called, an extra
// one a useless call each frame.
static_assert(FrameCallbacks<Silent>::value == 0);
static_assert(FrameCallbacks<PrivateOverrides>::value == (Engine::detail::kUpdate | Engine::detail::kLateUpdate));
static_assert(FrameCallbacks<InheritsLate>::value == Engine::detail::kLateUpdate);
static_assert(FrameCallbacks<FromTemplate>::value == Engine::detail::kUpdate);

TEST_F(FrameOrder, EveryFrameCallbackIsCalledWhereverItsTypeDeclaresIt) {
    Ticks priv, late, templ, cloned;
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Silent>();
    a->AddComponent<PrivateOverrides>(&priv);
    a->AddComponent<InheritsLate>(&late);
    a->AddComponent<FromTemplate>(&templ);
    // Cloning copies the record pointers, so at first both objects count into the same records.
    // The two public pointers are redirected below; the private one cannot be reached from here,
    // hence 2 objects x 3 frames = 6 for that type.
    GameObject* b = GameObject::Instantiate(*a);
    b->GetComponent<InheritsLate>()->t = &cloned;
    b->GetComponent<FromTemplate>()->t = &cloned;
    Frames(3);
    // The clone's PrivateOverrides counts into the original's record.
    EXPECT_EQ(priv.updates, 6);
    EXPECT_EQ(priv.lateUpdates, 6);
    EXPECT_EQ(late.lateUpdates, 3);
    EXPECT_EQ(templ.updates, 3);
    // Both redirected components share this record, but one adds only updates and the other only
    // late updates, so each count stays at 3.
    EXPECT_EQ(cloned.updates, 3);
    EXPECT_EQ(cloned.lateUpdates, 3);
}

TEST_F(FrameOrder, AComponentReadiedAfterIdleFramesStartsInTheNextFrame) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    Recorder* enabledLater = Add("Enabled");
    enabledLater->SetEnabled(false);
    off->AddComponent<Recorder>(&log, "Activated");
    GameObject* moved = GameObject::Create("Moved", &off->transform());
    moved->AddComponent<Recorder>(&log, "Moved");
    // Lets several frames pass with nothing ready to run, so that each component below becomes
    // ready long after it was added. The three ways tried are enabling it, moving it out from
    // under an inactive parent, and activating its object.
    Frames(3);
    Take();

    enabledLater->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Enabled.OnEnable", "Enabled.Start", "Enabled.Update", "Enabled.LateUpdate"}));

    // Detaching from the inactive parent makes the object active in the hierarchy. The callbacks
    // this triggers are discarded, as only the next frame matters here.
    moved->transform().SetParent(nullptr);
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Moved.Start", "Enabled.Update", "Moved.Update", "Enabled.LateUpdate", "Moved.LateUpdate"}));

    // Although started last, "Activated" updates between the other two: the order follows when
    // components were added, not when they became ready.
    off->SetActive(true);
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Activated.Start", "Enabled.Update", "Activated.Update", "Moved.Update",
                           "Enabled.LateUpdate", "Activated.LateUpdate", "Moved.LateUpdate"}));
}

TEST_F(FrameOrder, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    Recorder* a = Add("A");
    Add("B");
    // The recorder logs "A.Update" before it runs this hook, so the entry appears although the
    // hook throws. A still gets its LateUpdate, and B is not affected.
    a->onUpdate = [](Recorder*) { throw std::runtime_error("boom"); };
    Engine::Debug::Capture capture;
    Frames(1);
    EXPECT_EQ(Take(), (Log{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "A.Update",
                           "B.Update", "A.LateUpdate", "B.LateUpdate"}));
    EXPECT_TRUE(capture.Contains("Update on \"A\" failed: boom"));
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u);
}

TEST_F(FrameOrder, AppEventsArriveAtTheNextFrameInOrderAndQuitEndsTheApp) {
    Add("A");
    Frames(1);
    Take();
    int lowMemory = 0;
    std::vector<bool> focus;
    (void)Engine::Application::lowMemory().Subscribe([&] { ++lowMemory; });
    (void)Engine::Application::focusChanged().Subscribe([&](bool f) { focus.push_back(f); });
    // Four notifications with two opposite pauses among them: both pauses must arrive, in order,
    // and not cancel out.
    Engine::Application::NotifyFocus(false);
    Engine::Application::NotifyPause(true);
    Engine::Application::NotifyLowMemory();
    Engine::Application::NotifyPause(false);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(lowMemory, 0);

    Frames(1);
    EXPECT_EQ(Take(), (Log{"A.Focus(false)", "A.Pause(true)", "A.Pause(false)", "A.Update", "A.LateUpdate"}));
    EXPECT_EQ(lowMemory, 1);
    EXPECT_EQ(focus, (std::vector<bool>{false}));
    EXPECT_FALSE(Engine::Application::isFocused());

    bool quitting = false;
    (void)Engine::Application::quitting().Subscribe([&] { quitting = true; });
    // Asking to quit does not cut the frame short: A still gets both updates, and A.Quit comes
    // after them.
    Engine::Application::Quit();
    Frames(1);
    EXPECT_EQ(Take(), (Log{"A.Update", "A.LateUpdate", "A.Quit"}));
    EXPECT_TRUE(quitting);
    EXPECT_TRUE(Engine::Application::isQuitting());
    // The real-time loop does not run once the app quits.
    Engine::Runtime::RunRealTime();
    EXPECT_TRUE(Take().empty());

    // Objects survive the quit itself; shutting down is what disables and destroys them.
    Engine::Runtime::Shutdown();
    EXPECT_EQ(Take(), (Log{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(FrameOrder, ClockIsConstantWithinAFrameAndScaled) {
    // Different starting values, so the two cannot compare equal if neither callback ran.
    float seenTime = -1.0f, seenLate = -2.0f;
    Recorder* a = Add("A");
    a->onUpdate = [&](Recorder*) { seenTime = Engine::Time::time(); };
    a->onLateUpdate = [&](Recorder*) { seenLate = Engine::Time::time(); };
    Frames(3, 0.5f);
    EXPECT_EQ(Engine::Time::frameCount(), 3);
    EXPECT_FLOAT_EQ(Engine::Time::time(), 1.5f);
    EXPECT_EQ(seenTime, seenLate);
    // Scaling affects only time that passes from now on: 1.5 + 0.5 x 0.5 = 1.75, while the
    // unscaled clock goes from 1.5 to 2.0.
    Engine::Time::SetTimeScale(0.5f);
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(Engine::Time::deltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Engine::Time::unscaledDeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Engine::Time::time(), 1.75f);
    EXPECT_FLOAT_EQ(Engine::Time::unscaledTime(), 2.0f);
    EXPECT_FLOAT_EQ(Engine::Time::realtimeSinceStartup(), 2.0f);
    EXPECT_THROW(Engine::Time::SetTimeScale(-1.0f), std::invalid_argument);
    Engine::Time::SetTimeScale(1.0f);
}

} // namespace

namespace {

TEST_F(FrameOrder, TheRealTimeLoopRunsFramesOnTheMonotonicClockUntilToldToStop) {
    Recorder* a = Add("A");
    int frames = 0;
    float lastReal = -1.0f;
    bool monotonic = true;
    a->onUpdate = [&](Recorder*) {
        // Compared with the reading of the previous frame. Equal readings are accepted, since two
        // quick frames may fall on the same float value.
        const float now = Engine::Time::realtimeSinceStartup();
        monotonic = monotonic && now >= lastReal;
        lastReal = now;
        ++frames;
    };
    // The condition is asked before each frame: it holds for counts 0 to 4 and stops the loop at
    // 5, so exactly five frames run.
    Engine::Runtime::RunRealTime([&] { return frames < 5; });
    EXPECT_EQ(frames, 5);
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(Engine::Time::frameCount(), 5);
    EXPECT_EQ(Engine::Time::deltaTime() >= 0.0f, true);
}

} // namespace
