#pragma once

// Resumable tasks: C++20 coroutines hosted by a component and advanced by the
// runtime at fixed points of the frame (see Runtime.h).
//
//   Engine::Routine Blink(Engine::GameObject* go) {
//       while (true) {
//           go->SetActive(!go->activeSelf());
//           co_await Engine::WaitForSeconds{0.5f};
//       }
//   }
//   Engine::Coroutine handle = component->StartCoroutine(Blink(go));
//
// StartCoroutine runs the task at once up to its first wait. Waits:
//   co_await Engine::NextFrame{};            resumes in the task phase of the next frame
//   co_await Engine::WaitForSeconds{s};      resumes in the task phase of the first later
//                                            frame whose game time is >= now + s
//   co_await Engine::EndOfFrame{};           resumes at the end of this frame (after LateUpdate)
//   co_await Engine::WaitUntil{predicate};   resumes in the first task phase where it holds
//   co_await otherHandle;                    resumes as soon as that task has ended
//   co_await OtherRoutine();                 starts it on the same host and waits for it;
//                                            stopping the task also stops that nested one
// A task ends when it returns, when it is stopped, when its host component is
// destroyed or its scene object deactivated (disabling the component alone does
// not stop it), or when it throws: the exception is written to the engine log.
// Handles are never reused, so a stale handle matches no task.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace Engine {

class Component;

// Handle of a started task; the default (id 0) names no task.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

namespace detail {
struct TaskState;
}

class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::TaskState* task = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives up ownership of the coroutine frame (the runtime takes it).
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct CoroutineAwaiter {
    Coroutine target;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline CoroutineAwaiter operator co_await(Coroutine c) {
    return CoroutineAwaiter{c};
}

// Task queries, by handle.
struct Coroutines {
    static bool IsRunning(Coroutine c);
    // Number of tasks that have not ended.
    static int RunningCount();
};

namespace detail {
enum class TaskPhase { Frame, EndOfFrame };
Coroutine StartTask(Component* host, Routine routine);
// Stops the task; with onlyHost set, only when that component hosts it.
void StopTask(Coroutine c, const Component* onlyHost = nullptr);
void StopTasksOf(const Component* host);
void AdvanceTasks(TaskPhase phase);
void CompactTasks();
void ResetTasks();
} // namespace detail

} // namespace Engine
