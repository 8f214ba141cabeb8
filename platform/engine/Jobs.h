#pragma once

// The engine's job system as the simulation uses it: a job runs once, or once for
// every index 0 .. n-1, at once and on the calling thread. Nothing is queued and no
// thread is started, so a job's effects are visible as soon as Run returns and the
// results never depend on scheduling.

#include <cassert>

namespace Engine {

// A job that runs once: `void Execute()`.
template <class J>
concept IJob = requires(J& job) {
    job.Execute();
};

// A job that runs once per index: `void Execute(int index)`. Each index must touch
// only its own slots, so that running the indices in any order gives the same result.
template <class J>
concept IJobParallelFor = requires(J& job, int index) {
    job.Execute(index);
};

struct Jobs {
    template <IJob J>
    static void Run(J& job) {
        job.Execute();
    }

    // Runs job.Execute(i) for i = 0 .. length-1 in ascending order.
    template <IJobParallelFor J>
    static void RunParallelFor(J& job, int length) {
        assert(length >= 0 && "RunParallelFor needs a non-negative length");
        for (int i = 0; i < length; ++i)
            job.Execute(i);
    }
};

} // namespace Engine
