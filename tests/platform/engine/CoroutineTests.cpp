/*
 * Starts small coroutines on a host component, runs frames one at a time and checks when each task
 * starts, resumes and ends. The routines append text, often with the frame number, to a shared
 * log, so a single comparison covers both order and timing. They hold raw pointers to that log,
 * which therefore has to outlive them. Further tests end tasks from outside, through a stop, a
 * deactivated or destroyed host, or an exception, and check that locals are released and waiters
 * treated correctly. The retry delay calculation at the end is tested without an engine.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Backoff.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeName.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Engine::Coroutine;
using Engine::GameObject;
using Engine::Routine;
using Log = std::vector<std::string>;

// Adds nothing to Component; it exists so that tasks have an owner.
class Host : public Engine::Component {};

class Coroutines : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
    // As a fixture member this lives until after TearDown, so a task's locals can still write to
    // it while the engine is being reset.
    Log log;
};

// Logs n frames and then "done" one frame later. Started in frame 0 with n = 2, it gives "frame
// 0", "frame 1", "done 2".
Routine CountFrames(Log* log, int n) {
    for (int i = 0; i < n; ++i) {
        log->push_back("frame " + std::to_string(Engine::Time::frameCount()));
        co_await Engine::NextFrame{};
    }
    log->push_back("done " + std::to_string(Engine::Time::frameCount()));
}

Routine WaitSeconds(Log* log, float s) {
    co_await Engine::WaitForSeconds{s};
    log->push_back("woke " + std::to_string(Engine::Time::frameCount()));
}

TEST_F(Coroutines, StartRunsToTheFirstWaitAndNextFrameResumesOncePerFrame) {
    Coroutine c = host->StartCoroutine(CountFrames(&log, 2));
    // The first entry is there before any frame has run: StartCoroutine itself runs the body up to
    // its first wait.
    EXPECT_EQ(log, (Log{"frame 0"}));
    EXPECT_TRUE(Engine::Coroutines::IsRunning(c));
    Frames(1);
    Frames(1);
    EXPECT_EQ(log, (Log{"frame 0", "frame 1", "done 2"}));
    EXPECT_FALSE(Engine::Coroutines::IsRunning(c));
}

TEST_F(Coroutines, WaitForSecondsFollowsTheVirtualGameClock) {
    // 1 s at 0.25 s frames: game time reaches 1 in frame 4.
    (void)host->StartCoroutine(WaitSeconds(&log, 1.0f));
    // Three frames make 0.75 s. Quarters are exact in binary, so the fourth frame reaches 1 s
    // without a rounding error that could delay the wake-up by a frame.
    Frames(3, 0.25f);
    EXPECT_TRUE(log.empty());
    Frames(1, 0.25f);
    EXPECT_EQ(log, (Log{"woke 4"}));

    // Game time is scaled: at half speed the same wait takes twice the frames.
    log.clear();
    Engine::Time::SetTimeScale(0.5f);
    (void)host->StartCoroutine(WaitSeconds(&log, 1.0f));
    // Each frame now adds 0.125 s. Seven of them, frames 5 to 11, make 0.875 s, and the eighth,
    // frame 12, completes the second.
    Frames(7, 0.25f);
    EXPECT_TRUE(log.empty());
    Frames(1, 0.25f);
    EXPECT_EQ(log, (Log{"woke 12"}));
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(Coroutines, ATaskStartedDuringTheFrameWaitsAtLeastUntilTheNextFrame) {
    struct Starter : Engine::Component {
        Log* log = nullptr;
        void Update() override {
            // Starts the task from inside a running frame. Were it resumed in that same frame, the
            // log would already show "done 1" after the first Frames call.
            if (Engine::Time::frameCount() == 1)
                (void)StartCoroutine(CountFrames(log, 1));
        }
    };
    GameObject::Create("S")->AddComponent<Starter>()->log = &log;
    Frames(1);
    EXPECT_EQ(log, (Log{"frame 1"}));
    Frames(1);
    EXPECT_EQ(log, (Log{"frame 1", "done 2"}));
}

Routine Child(Log* log) {
    log->push_back("child start");
    co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
    log->push_back("child end");
}

Routine Parent(Log* log) {
    log->push_back("parent start");
    // Awaiting a Routine runs it at once as a nested part of this task. Awaiting a Coroutine
    // handle, as WaitFor does, only waits for a task that runs on its own.
    co_await Child(log);
    log->push_back("parent after child " + std::to_string(Engine::Time::frameCount()));
}

Routine WaitFor(Log* log, Coroutine other) {
    co_await other;
    log->push_back("waiter " + std::to_string(Engine::Time::frameCount()));
}

TEST_F(Coroutines, WaitingForAnotherTaskResumesWhenItEnds) {
    (void)host->StartCoroutine(Parent(&log));
    EXPECT_EQ(log, (Log{"parent start", "child start"}));
    Frames(1);
    Frames(1);
    // The parent goes on in the same frame in which the child ends, so nesting costs no extra
    // frame.
    EXPECT_EQ(log, (Log{"parent start", "child start", "child end", "parent after child 2"}));

    log.clear();
    Coroutine counting = host->StartCoroutine(CountFrames(&log, 3));
    (void)host->StartCoroutine(WaitFor(&log, counting));
    Frames(1);
    host->StopCoroutine(counting); // a stopped task also releases its waiters
    // The waiter resumes inside StopCoroutine, still in frame 3, with no further frame run. The
    // counter has no "done" entry because it was stopped at a wait.
    EXPECT_EQ(log, (Log{"frame 2", "frame 3", "waiter 3"}));
    // Waiting for a task that has ended goes on at once.
    log.clear();
    (void)host->StartCoroutine(WaitFor(&log, counting));
    EXPECT_EQ(log, (Log{"waiter 3"}));
}

TEST_F(Coroutines, StopOneStopAllAndStaleHandles) {
    Coroutine a = host->StartCoroutine(CountFrames(&log, 10));
    Coroutine b = host->StartCoroutine(CountFrames(&log, 10));
    Host* other = GameObject::Create("Other")->AddComponent<Host>();
    Coroutine c = other->StartCoroutine(CountFrames(&log, 10));
    other->StopCoroutine(a); // not its task: ignored
    EXPECT_TRUE(Engine::Coroutines::IsRunning(a));
    host->StopCoroutine(a);
    EXPECT_FALSE(Engine::Coroutines::IsRunning(a));
    host->StopAllCoroutines();
    EXPECT_FALSE(Engine::Coroutines::IsRunning(b));
    EXPECT_TRUE(Engine::Coroutines::IsRunning(c));
    // Handles are never reused: a new task does not answer to an old handle.
    Coroutine d = host->StartCoroutine(CountFrames(&log, 10));
    EXPECT_NE(d, a);
    host->StopCoroutine(a);
    EXPECT_TRUE(Engine::Coroutines::IsRunning(d));
    // A default-constructed handle names no task and may be queried.
    EXPECT_FALSE(Engine::Coroutines::IsRunning(Coroutine{}));
}

// Its destructor writes to the log, which shows the moment a coroutine's locals are destroyed.
struct Guard {
    Log* log;
    ~Guard() { log->push_back("guard released"); }
};

// Never finishes by itself, so g is released only when the suspended coroutine is destroyed from
// outside.
Routine HoldsGuard(Log* log) {
    Guard g{log};
    while (true)
        co_await Engine::NextFrame{};
}

Routine NestsAGuard(Log* log) {
    co_await HoldsGuard(log);
    log->push_back("parent resumed");
}

TEST_F(Coroutines, StoppingATaskStopsTheNestedRoutineItAwaitsButNotATaskItWaitsFor) {
    Coroutine parent = host->StartCoroutine(NestsAGuard(&log));
    Frames(2);
    // The nested routine is counted as well as its parent, hence two for a single StartCoroutine.
    EXPECT_EQ(Engine::Coroutines::RunningCount(), 2);
    host->StopCoroutine(parent);
    EXPECT_EQ(log, (Log{"guard released"})); // the child ended (its locals released), the parent not resumed
    EXPECT_EQ(Engine::Coroutines::RunningCount(), 0);
    Frames(1);
    EXPECT_EQ(log, (Log{"guard released"}));
    // An independent task it waits for (co_await handle) lives on.
    log.clear();
    Coroutine counting = host->StartCoroutine(CountFrames(&log, 3));
    Coroutine waiter = host->StartCoroutine(WaitFor(&log, counting));
    host->StopCoroutine(waiter);
    EXPECT_TRUE(Engine::Coroutines::IsRunning(counting));
}

TEST_F(Coroutines, DestroyingOrDeactivatingTheHostEndsItsTasksAndReleasesTheirLocals) {
    (void)host->StartCoroutine(HoldsGuard(&log));
    host->SetEnabled(false); // disabling the component alone keeps its tasks
    Frames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Engine::Coroutines::RunningCount(), 1);
    host->SetEnabled(true);
    host->gameObject()->SetActive(false);
    // Deactivating the object ends the task immediately; no frame is run between the call and this
    // check.
    EXPECT_EQ(log, (Log{"guard released"}));

    log.clear();
    // The object must be active again first, since starting a task on an inactive one is refused.
    host->gameObject()->SetActive(true);
    (void)host->StartCoroutine(HoldsGuard(&log));
    Engine::Object::Destroy(host->gameObject());
    Frames(1);
    EXPECT_EQ(log, (Log{"guard released"}));
    EXPECT_EQ(Engine::Coroutines::RunningCount(), 0);
}

// Frees what its tasks use in OnDestroy, and may end another task there.
class Tearing : public Engine::Component {
public:
    // Owned by this component and freed in OnDestroy. A task that resumes after that would read
    // freed memory, which is what the test below guards against.
    int* payload = new int(7);
    Coroutine stopInOnDestroy;
    Engine::Component* otherHost = nullptr;
    Log* log = nullptr;

protected:
    void OnDestroy() override {
        log->push_back("OnDestroy");
        delete payload;
        // Left null when both tasks run on this component; the awaited task then ends along with
        // the host's own tasks.
        if (otherHost)
            otherHost->StopCoroutine(stopInOnDestroy);
    }
};

// The line after the wait must never run in the test below, as the host is already being destroyed
// when the awaited task ends.
Routine ReadsPayloadAfter(Log* log, Tearing* t, Coroutine other) {
    co_await other;
    log->push_back("payload " + std::to_string(*t->payload));
}

TEST_F(Coroutines, ATaskWaitingForAnotherNeverResumesOnceItsHostIsBeingDestroyed) {
    // The awaited task runs on the same host (ended when the host's tasks are stopped) or
    // on another host (ended by the dying host's OnDestroy).
    for (bool sameHost : {true, false}) {
        log.clear();
        auto* t = GameObject::Create("Tearing")->AddComponent<Tearing>();
        t->log = &log;
        Engine::Component* awaitedHost = sameHost ? static_cast<Engine::Component*>(t) : host;
        Coroutine awaited = awaitedHost->StartCoroutine(CountFrames(&log, 100));
        (void)t->StartCoroutine(ReadsPayloadAfter(&log, t, awaited));
        if (!sameHost) {
            t->otherHost = host;
            t->stopInOnDestroy = awaited;
        }
        // Drops the "frame" entry that the awaited task wrote when it started, so that only what
        // happens during destruction is compared.
        log.clear();
        Engine::Object::DestroyImmediate(t);
        // Ending the awaited task releases its waiters, but this waiter belongs to the dying host
        // and must be dropped, not resumed. Otherwise a "payload" entry would follow.
        EXPECT_EQ(log, (Log{"OnDestroy"})) << sameHost;
        EXPECT_EQ(Engine::Coroutines::RunningCount(), 0);
    }
}

TEST_F(Coroutines, RefusedOnAnInactiveObject) {
    host->gameObject()->SetActive(false);
    Engine::Debug::Capture capture;
    Coroutine c = host->StartCoroutine(CountFrames(&log, 1));
    EXPECT_FALSE(c);
    // A refused task does not even run up to its first wait.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(capture.Contains("inactive"));
}

Routine Throws(Log* log) {
    co_await Engine::NextFrame{};
    log->push_back("before throw");
    throw std::runtime_error("task broke");
}

// Takes a pointer to the handle because the handle is known only once StartCoroutine has returned.
// The wait at the top lets the caller store it before it is read.
Routine StopsItself(Log* log, Host* host, Coroutine* self) {
    co_await Engine::NextFrame{};
    // The routine is executing at this point, so the stop takes effect only when it next suspends;
    // the code up to that wait still runs.
    host->StopCoroutine(*self);
    log->push_back("after stop, until the next wait");
    co_await Engine::NextFrame{};
    log->push_back("never");
}

TEST_F(Coroutines, AThrowingTaskIsLoggedAndEndsASelfStopEndsAtItsNextWait) {
    Engine::Debug::Capture capture;
    Coroutine t = host->StartCoroutine(Throws(&log));
    Coroutine self;
    self = host->StartCoroutine(StopsItself(&log, host, &self));
    // Both tasks are over after the first frame. The others would bring out "never" if the stopped
    // routine were resumed.
    Frames(3);
    EXPECT_EQ(log, (Log{"before throw", "after stop, until the next wait"}));
    EXPECT_TRUE(capture.Contains("Coroutine on " + Engine::TypeName(typeid(Host)) + " failed: task broke"));
    EXPECT_FALSE(Engine::Coroutines::IsRunning(t));
    EXPECT_FALSE(Engine::Coroutines::IsRunning(self));
}

TEST_F(Coroutines, WaitUntilChecksItsConditionInTheTaskPhase) {
    bool ready = false;
    // The lambda captures nothing and takes pointers as parameters, because parameters are copied
    // into the coroutine's own state while captures stay in the lambda object and are lost with
    // it. The inner condition may capture, since it is kept in the waiting coroutine.
    auto waits = [](Log* log, bool* flag) -> Routine {
        co_await Engine::WaitUntil{[flag] { return *flag; }};
        log->push_back("ready " + std::to_string(Engine::Time::frameCount()));
    };
    (void)host->StartCoroutine(waits(&log, &ready));
    Frames(2);
    EXPECT_TRUE(log.empty());
    // Setting the flag between frames wakes nothing; the condition is next looked at when frame 3
    // runs.
    ready = true;
    Frames(1);
    EXPECT_EQ(log, (Log{"ready 3"}));
}

} // namespace

namespace {

struct BackoffCase {
    float first, max;
    int failures;
    float delay;
};

TEST(Backoff, DoublesFromTheFirstDelayUpToTheCap) {
    // The delay is first * 2^(failures - 1), limited to max: 0.5 with 6 failures gives 16, and
    // with 7 it would be 32 and is cut to 30. Zero failures count like one. The huge count checks
    // that the doubling neither overflows nor escapes the cap, and the last case that a first
    // delay above the cap is cut too.
    const BackoffCase cases[] = {
        {1.0f, 16.0f, 1, 1.0f},  {1.0f, 16.0f, 5, 16.0f}, {1.0f, 16.0f, 9, 16.0f},       {0.5f, 30.0f, 0, 0.5f},
        {0.5f, 30.0f, 6, 16.0f}, {0.5f, 30.0f, 7, 30.0f}, {0.5f, 30.0f, 1 << 30, 30.0f}, {40.0f, 30.0f, 1, 30.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ((Engine::Backoff{c.first, c.max}.Delay(c.failures)), c.delay) << c.first << " " << c.failures;
}

} // namespace
