/*
 * Passes jobs to two background threads and collects actions for the main thread. Run wraps work
 * and done into one job; a thread takes it in Loop, and the job queues done through HandBack when
 * work has ended. RunHandBacks then runs the collected actions on its caller's thread. The two
 * queues have separate mutexes.
 */
#include "platform/engine/Workers.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"

namespace Engine {

namespace {

constexpr int kThreads = 2;

struct Pool {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> work;
    // Jobs taken off the queue but not finished; an empty queue alone doesn't mean idle.
    int running = 0;
    bool stopping = false;
    std::vector<std::thread> threads;

    std::mutex handBackMutex;
    std::deque<std::function<void()>> handBacks;

    ~Pool() {
        {
            std::lock_guard lock(mutex);
            // Set under the lock so a thread about to sleep can't miss it.
            stopping = true;
        }
        wake.notify_all();
        for (auto& t : threads)
            if (t.joinable())
                t.join();
    }

    void Loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !work.empty(); });
                // Stopping ends a thread only once the queue is empty, so jobs already queued
                // still run.
                if (work.empty())
                    return;
                job = std::move(work.front());
                work.pop_front();
                ++running;
            }
            // Runs without the lock, so the other thread can take work and a job can call Run
            // itself.
            job();
            {
                std::lock_guard lock(mutex);
                --running;
            }
            idle.notify_all();
        }
    }

    void Start() {
        if (!threads.empty())
            return;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([this] { Loop(); });
    }
};

Pool& Shared() {
    static Pool pool;
    return pool;
}

} // namespace

void Workers::Run(std::function<void()> work, std::function<void()> done) {
    Pool& p = Shared();
    auto job = [work = std::move(work), done = std::move(done)]() mutable {
        // An exception that left a thread's function would end the process.
        try {
            if (work)
                work();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Worker task failed: ") + e.what());
        } catch (...) {
            Debug::LogError("Worker task failed with an unknown exception");
        }
        // Happens while the job still counts as running, so once WaitIdle returns, done is already
        // listed.
        if (done)
            HandBack(std::move(done));
    };
    {
        std::lock_guard lock(p.mutex);
        p.Start();
        p.work.push_back(std::move(job));
    }
    p.wake.notify_one();
}

void Workers::HandBack(std::function<void()> action) {
    if (!action)
        return;
    Pool& p = Shared();
    std::lock_guard lock(p.handBackMutex);
    p.handBacks.push_back(std::move(action));
}

void Workers::WaitIdle() {
    Pool& p = Shared();
    std::unique_lock lock(p.mutex);
    p.idle.wait(lock, [&] { return p.work.empty() && p.running == 0; });
}

int Workers::PendingHandBacks() {
    Pool& p = Shared();
    std::lock_guard lock(p.handBackMutex);
    return static_cast<int>(p.handBacks.size());
}

namespace detail {

void RunHandBacks() {
    Pool& p = Shared();
    std::unique_lock lock(p.handBackMutex);
    // Most frames have none: no batch (an empty deque still allocates) then.
    if (p.handBacks.empty())
        return;
    std::deque<std::function<void()>> batch;
    // Actions handed back while this batch runs land in the emptied list and wait for the next
    // call.
    batch.swap(p.handBacks);
    lock.unlock();
    while (!batch.empty()) {
        auto action = std::move(batch.front());
        batch.pop_front();
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Handed-back action failed: ") + e.what());
        } catch (...) {
            Debug::LogError("Handed-back action failed with an unknown exception");
        }
    }
}

// The order matters: queued jobs go first so they never start, then running ones finish, and only
// then are the hand-backs they added dropped.
void ResetWorkers() {
    Pool& p = Shared();
    {
        std::lock_guard lock(p.mutex);
        p.work.clear();
    }
    Workers::WaitIdle();
    std::lock_guard lock(p.handBackMutex);
    p.handBacks.clear();
}

} // namespace detail

} // namespace Engine
