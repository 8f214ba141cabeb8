/*
 * Checks the coroutine tasks: when they start and resume, how values, errors and cancellation
 * reach whoever awaits them, and how results of worker threads return to the main thread. Small
 * coroutines defined between the tests serve as subjects and write to a log owned by the test.
 * Frames drives all resumption, so a task that waits makes no progress between calls. Runtime
 * reset and shutdown are tested as well, since both must end tasks that are still waiting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/CancellationTokenSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/LazyTask.h"
#include "platform/engine/OperationCanceledException.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Task.h"
#include "platform/engine/Tasks.h"
#include "platform/engine/Time.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Engine::CancellationToken;
using Engine::CancellationTokenSource;
using Engine::Task;
using Engine::Tasks;
using Log = std::vector<std::string>;

class Awaitables : public EngineTest::EngineTest {};

// Runs on the caller's stack until its first wait; with n = 0 it never suspends and is complete on
// return. It keeps only a pointer to the log, which must outlive the task.
Task<int> AfterFrames(int n, Log* log) {
    for (int i = 0; i < n; ++i)
        co_await Tasks::NextFrame();
    log->push_back("value at frame " + std::to_string(Engine::Time::frameCount()));
    co_return n * 10;
}

// The second task is created only after the first has finished, so the waits add up: 1 + 2 = 3
// frames, and the result is 10 + 20 = 30.
Task<int> Sum(Log* log) {
    const int a = co_await AfterFrames(1, log);
    const int b = co_await AfterFrames(2, log);
    co_return a + b;
}

TEST_F(Awaitables, RunsEagerlyResumesAtFrameWaitsAndPassesValuesUp) {
    Log log;
    Task<int> instant = AfterFrames(0, &log);
    EXPECT_TRUE(instant.IsCompletedSuccessfully());
    EXPECT_EQ(instant.Result(), 0);

    Task<int> sum = Sum(&log);
    EXPECT_FALSE(sum.IsCompleted());
    // Reading the result too early throws and does not block. Blocking could never end here,
    // because this same thread has to advance the frames.
    EXPECT_THROW((void)sum.Result(), std::logic_error);
    Frames(2);
    EXPECT_FALSE(sum.IsCompleted());
    Frames(1);
    ASSERT_TRUE(sum.IsCompletedSuccessfully());
    EXPECT_EQ(sum.Result(), 30);
    // The first entry comes from the instant task. The parts of the sum follow at frame 1 and, two
    // frames later, at frame 3.
    EXPECT_EQ(log, (Log{"value at frame 0", "value at frame 1", "value at frame 3"}));
    EXPECT_EQ(Tasks::PendingWaits(), 0);
}

// Waits one frame before throwing, so the error has to travel through the task and not straight up
// the call stack.
Task<> Throws() {
    co_await Tasks::NextFrame();
    throw std::runtime_error("broken");
}

Task<std::string> Catches() {
    try {
        co_await Throws();
    } catch (const std::runtime_error& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "none";
}

TEST_F(Awaitables, ErrorsReachTheAwaiterAndForgottenErrorsAreLogged) {
    Task<std::string> caught = Catches();
    Frames(1);
    EXPECT_EQ(caught.Result(), "caught broken");

    Engine::Debug::Capture capture;
    Task<> failing = Throws();
    // States that nobody will look at the result, so an error that occurs later goes to the log
    // instead of being lost.
    failing.Forget();
    Frames(1);
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_TRUE(capture.Contains("Unobserved task error: broken"));

    // Forgetting a task that already failed logs at once; a cancelled one is quiet.
    Engine::Debug::Capture again;
    Tasks::FromCanceled().Forget();
    EXPECT_EQ(again.Entries().size(), 0u);
}

TEST_F(Awaitables, DelayFollowsTheGameClockAndCancellationEndsItAsCancelled) {
    Task<> delay = Tasks::Delay(1.0f);
    // Three steps make 0.75 s, one short of the delay. The fourth reaches exactly 1.0, as 0.25 has
    // no rounding error in binary.
    Frames(3, 0.25f);
    EXPECT_FALSE(delay.IsCompleted());
    Frames(1, 0.25f);
    EXPECT_TRUE(delay.IsCompletedSuccessfully());

    CancellationTokenSource outer;
    // Cancelling the outer source reaches the linked one at once, as the check right after Cancel
    // shows. The delay itself is checked one frame later.
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({outer.Token()});
    Task<> cut = Tasks::Delay(10.0f, linked->Token());
    Frames(1);
    EXPECT_FALSE(cut.IsCompleted());
    outer.Cancel();
    EXPECT_TRUE(linked->IsCancellationRequested());
    Frames(1);
    EXPECT_TRUE(cut.IsCanceled());
    EXPECT_THROW(cut.Result(), Engine::OperationCanceledException);

    // Already cancelled: WaitUntil ends at once; a pending wait is cancelled by the reset.
    EXPECT_TRUE(Tasks::WaitUntil([] { return false; }, CancellationToken::Cancelled()).IsCanceled());
    Task<> pending = Tasks::WaitUntil([] { return false; });
    Engine::Runtime::Reset();
    EXPECT_TRUE(pending.IsCanceled());
}

TEST_F(Awaitables, WhenAllKeepsTheOrderAndRethrowsTheFirstErrorAfterAll) {
    Log log;
    // The tasks finish in reverse order, after 2, 1 and 0 frames, yet the results keep the order
    // of the input: 20, 10, 0.
    Task<std::vector<int>> all =
        Tasks::WhenAll<int>({AfterFrames(2, &log), AfterFrames(1, &log), AfterFrames(0, &log)});
    Frames(2);
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(all.Result(), (std::vector<int>{20, 10, 0}));
    EXPECT_TRUE(Tasks::WhenAll<int>({}).IsCompletedSuccessfully());

    Task<> slow = Tasks::Delay(0.1f);
    Task<> mixed = Tasks::WhenAll(std::vector<Task<>>{Throws(), slow});
    Frames(1);
    EXPECT_FALSE(mixed.IsCompleted()); // waits for the slow one too
    Frames(5);
    EXPECT_TRUE(mixed.IsFaulted());
}

TEST_F(Awaitables, LazyTaskStartsOnFirstDemandAndIsSharedByEveryAwaiter) {
    int starts = 0;
    Log log;
    Engine::LazyTask<int> lazy([&] {
        ++starts;
        return AfterFrames(1, &log);
    });
    EXPECT_EQ(starts, 0);
    // Both calls come before the first result is ready and still share one run of the factory.
    Task<int> a = lazy.GetTask();
    Task<int> b = lazy.GetTask();
    Frames(1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(a.Result(), 10);
    EXPECT_EQ(b.Result(), 10);
}

TEST_F(Awaitables, WorkerRunCompletesOnTheMainThreadAtTheNextFrame) {
    Task<int> work = Tasks::Run([] { return 7; });
    // The return type must be written out, since a lambda that only throws would be deduced to
    // return void.
    Task<int> bad = Tasks::Run([]() -> int { throw std::runtime_error("worker failed"); });
    // Waits for the worker threads alone. Their results are handed over in the next frame, so the
    // task is still open after this.
    Engine::Workers::WaitIdle();
    EXPECT_FALSE(work.IsCompleted()); // handed back, not yet run
    Frames(1);
    EXPECT_EQ(work.Result(), 7);
    EXPECT_TRUE(bad.IsFaulted());
}

// Catches the cancellation itself, so this task ends successfully even though the one it awaited
// was cancelled. The log shows which way it went.
Task<> AwaitWorker(Task<int> work, Log* log) {
    try {
        log->push_back("value " + std::to_string(co_await work));
    } catch (const Engine::OperationCanceledException&) {
        log->push_back("cancelled");
    }
}

// A reset must end the tasks awaiting a worker: its result would otherwise resume them
// in the next engine's frames, and a hand-back dropped at shutdown would never resume them.
TEST_F(Awaitables, ResetAndShutdownCancelTasksAwaitingAWorkerResult) {
    for (const bool shutdown : {false, true}) {
        SCOPED_TRACE(shutdown ? "shutdown" : "reset");
        // Holds the worker in its loop, so that in the reset pass the work is certainly unfinished
        // when the engine is reset.
        std::atomic<bool> release{false};
        Log log;
        Task<int> work = Tasks::Run([&release] {
            while (!release.load())
                std::this_thread::yield();
            return 7;
        });
        Task<> awaiting = AwaitWorker(work, &log);
        if (shutdown) {
            release = true; // Shutdown waits for running work, then drops its hand-back
            Engine::Runtime::Shutdown();
        } else {
            Engine::Runtime::Reset();
        }
        EXPECT_EQ(log, Log{"cancelled"});
        EXPECT_TRUE(awaiting.IsCompletedSuccessfully());
        // In the shutdown pass the worker did return 7, but the task still counts as cancelled
        // because that result was never handed over.
        EXPECT_TRUE(work.IsCanceled());
        // Must come before WaitIdle, which would otherwise wait forever on the spinning worker.
        // The wait in turn must finish before the loop pass ends, because the worker reads this
        // local variable by reference.
        release = true;
        Engine::Workers::WaitIdle();
        Frames(2); // the late hand-back finds the task ended
        EXPECT_EQ(log, Log{"cancelled"});
        Engine::Runtime::Reset();
    }
}

} // namespace
