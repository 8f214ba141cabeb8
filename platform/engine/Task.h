#pragma once

// Awaitable tasks: C++20 coroutines that start at once, run on the main thread and
// complete with a value, an error or a cancellation.
//
//   Engine::Task<int> Answer(Engine::CancellationToken token) {
//       co_await Engine::Tasks::Delay(0.5f, token);   // game time, checked each frame
//       co_return 42;
//   }
//
// A task runs up to its first wait when called. Awaiting a task resumes the awaiter
// on the main thread when the task completes (at once when it already has); the
// value is returned, an error is rethrown (OperationCanceledException for a
// cancelled task). A task can be awaited by any number of tasks, so a task kept in
// a table is a shared load. Routines (Coroutine.h) wait for a task with
// WaitUntil{[t] { return t.IsCompleted(); }}.
// A task nobody awaits is passed to Forget(): an error it ends with is logged.
// Build an awaited task in its own statement when its arguments hold temporaries
// with destructors (a lambda capturing a string): GCC 12 destroys temporaries
// inside a co_await expression twice.

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/engine/OperationCanceledException.h"

namespace Engine {

namespace detail {

struct AsyncStateBase {
    bool done = false;
    bool forgotten = false;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> continuations;

    bool Canceled() const;
    // Marks the task done and resumes its awaiters, in the order they came.
    void Complete();
    void Forget();
};

template <typename T>
struct AsyncState : AsyncStateBase {
    std::optional<T> value;
};
template <>
struct AsyncState<void> : AsyncStateBase {};

// Only task coroutines may await a task: a routine's frame belongs to its runner.
struct AsyncPromiseBase {};

template <typename T>
struct AsyncPromise;

} // namespace detail

template <typename T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::AsyncPromise<T>;
    using State = detail::AsyncState<T>;

    Task() = default; // no task: IsValid() is false
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->done; }
    bool IsCanceled() const { return IsCompleted() && state_->Canceled(); }
    bool IsFaulted() const { return IsCompleted() && state_->error && !state_->Canceled(); }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !state_->error; }

    // The value of a completed task; rethrows its error. std::logic_error when the
    // task has not completed.
    decltype(auto) Result() const {
        if (!IsCompleted())
            throw std::logic_error("Task.Result: the task has not completed");
        if (state_->error)
            std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>)
            return static_cast<const T&>(*state_->value);
    }
    std::exception_ptr Error() const { return state_ ? state_->error : nullptr; }

    // Nobody awaits this task: an error other than a cancellation is logged.
    void Forget() const {
        if (state_)
            state_->Forget();
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const {
            if (!state)
                throw std::logic_error("awaiting an empty task");
            return state->done;
        }
        template <typename P>
        requires std::derived_from<P, detail::AsyncPromiseBase>
        void await_suspend(std::coroutine_handle<P> awaiting) const { state->continuations.push_back(awaiting); }
        T await_resume() const {
            if (state->error)
                std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>)
                return *state->value;
        }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

    const std::shared_ptr<State>& state() const { return state_; }

private:
    std::shared_ptr<State> state_;
};

namespace detail {

template <typename T>
struct AsyncPromiseCommon : AsyncPromiseBase {
    std::shared_ptr<AsyncState<T>> state = std::make_shared<AsyncState<T>>();

    Task<T> get_return_object() { return Task<T>(state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> self) const noexcept {
            // The frame goes first, so an awaiter resumed below may drop the last
            // reference to anything the frame held.
            std::shared_ptr<AsyncState<T>> st = std::move(self.promise().state);
            self.destroy();
            st->Complete();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }
};

template <typename T>
struct AsyncPromise : AsyncPromiseCommon<T> {
    template <typename U>
    requires std::convertible_to<U&&, T>
    void return_value(U&& v) { this->state->value.emplace(std::forward<U>(v)); }
};
template <>
struct AsyncPromise<void> : AsyncPromiseCommon<void> {
    void return_void() noexcept {}
};

} // namespace detail

// Completes a task from a callback (a worker's result, a frame wait). The first
// Set* wins; later ones are ignored and answer false.
template <typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::AsyncState<T>>()) {}
    Task<T> GetTask() const { return Task<T>(state_); }

    template <typename U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) const {
        if (state_->done)
            return false;
        state_->value.emplace(std::move(value));
        state_->Complete();
        return true;
    }
    bool TrySetResult() const requires std::is_void_v<T> {
        if (state_->done)
            return false;
        state_->Complete();
        return true;
    }
    bool TrySetException(std::exception_ptr error) const {
        if (state_->done)
            return false;
        state_->error = std::move(error);
        state_->Complete();
        return true;
    }
    bool TrySetCanceled() const { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

private:
    std::shared_ptr<detail::AsyncState<T>> state_;
};

} // namespace Engine
