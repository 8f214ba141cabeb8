#pragma once

// Waits and combinators for Task (Task.h). Frame waits are checked in the task
// phase of each frame (Runtime.h step 5), on the game clock; a wait whose token is
// cancelled ends there as cancelled. Runtime::Reset and Shutdown cancel every wait,
// and every Run whose result has not been handed back yet.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/CancellationToken.h"
#include "platform/engine/Task.h"
#include "platform/engine/Workers.h"

namespace Engine {

struct Tasks {
    // Resumes in the task phase of the next frame.
    static Task<> NextFrame(CancellationToken token = {});
    // Resumes in the task phase of the first later frame whose game time is at
    // least now + seconds.
    static Task<> Delay(float seconds, CancellationToken token = {});
    // Resumes in the first task phase where predicate holds (at once when it holds now).
    static Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
    // Frame waits not yet ended.
    static int PendingWaits();

    static Task<> CompletedTask() {
        TaskCompletionSource<> s;
        s.TrySetResult();
        return s.GetTask();
    }
    template <typename T>
    static Task<T> FromResult(T value) {
        TaskCompletionSource<T> s;
        s.TrySetResult(std::move(value));
        return s.GetTask();
    }
    template <typename T = void>
    static Task<T> FromCanceled() {
        TaskCompletionSource<T> s;
        s.TrySetCanceled();
        return s.GetTask();
    }

    // Runs work on the engine's worker queue; the task completes on the main thread
    // at the start of the frame after it ended, with its value or its error. Called
    // on the main thread.
    template <typename F>
    static auto Run(F work) -> Task<std::invoke_result_t<F>> {
        using T = std::invoke_result_t<F>;
        TaskCompletionSource<T> source;
        TrackRun(source.GetTask().state());
        struct Outcome {
            std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
            std::exception_ptr error;
        };
        auto outcome = std::make_shared<Outcome>();
        Workers::Run(
            [outcome, work = std::move(work)]() mutable {
                try {
                    if constexpr (std::is_void_v<T>) {
                        work();
                        outcome->value = true;
                    } else {
                        outcome->value.emplace(work());
                    }
                } catch (...) {
                    outcome->error = std::current_exception();
                }
            },
            [outcome, source] {
                if (outcome->error)
                    source.TrySetException(outcome->error);
                else if constexpr (std::is_void_v<T>)
                    source.TrySetResult();
                else
                    source.TrySetResult(std::move(*outcome->value));
            });
        return source.GetTask();
    }

    // Completes when every task has; the values in the tasks' order. The first error
    // in that order is rethrown once all have ended.
    template <typename T>
    static Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
        std::vector<T> values;
        values.reserve(tasks.size());
        std::exception_ptr first;
        for (auto& t : tasks) {
            try {
                values.push_back(co_await t);
            } catch (...) {
                if (!first)
                    first = std::current_exception();
            }
        }
        if (first)
            std::rethrow_exception(first);
        co_return values;
    }
    static Task<> WhenAll(std::vector<Task<>> tasks);

private:
    // An engine reset cancels the run: its hand-back may be dropped (Shutdown) or
    // arrive after the reset, and the tasks awaiting it must end either way.
    static void TrackRun(const std::shared_ptr<detail::AsyncStateBase>& state);
};

namespace detail {
// Called by the runtime in the task phase.
void AdvanceTaskWaits();
// Cancels every frame wait and every pending Run (engine reset).
void ResetTaskWaits();
} // namespace detail

} // namespace Engine
