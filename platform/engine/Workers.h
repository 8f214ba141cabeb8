#pragma once

// The engine's one worker queue. Work runs on a small pool of background threads;
// its completion, and anything else a thread hands back, runs on the main thread at
// the start of the next frame (after the app events), in the order it was handed
// back. Nothing else in the app starts threads of its own.

#include <functional>

namespace Engine {

class Workers {
public:
    // Runs work on a worker thread; then done (when given) on the main thread at the
    // start of the frame after work ended. An exception from work is logged as an
    // error and done still runs.
    static void Run(std::function<void()> work, std::function<void()> done = {});
    // Runs action on the main thread at the start of the next frame. Any thread.
    static void HandBack(std::function<void()> action);
    // Blocks until no work is queued or running (tests, shutdown). Main thread.
    static void WaitIdle();
    // Actions handed back and not yet run.
    static int PendingHandBacks();
};

namespace detail {
// Called by the runtime: runs the actions handed back so far.
void RunHandBacks();
// Waits for running work and drops whatever is still queued or handed back.
void ResetWorkers();
} // namespace detail

} // namespace Engine
