/*
 * Runs coroutines as tasks. Launch wraps a coroutine handle in a TaskState and runs its first step
 * at once; when a step awaits something, the awaiter records the kind of wait there, and
 * AdvanceTasks resumes the task in a phase where Due holds. Ended and stopped tasks go through
 * Finish, which destroys the coroutine frame, logs its error and resumes the waiters. Finished
 * states stay listed until CompactTasks removes them, so raw pointers to them hold until then.
 */
#include "platform/engine/Coroutine.h"

#include <cassert>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeName.h"

namespace Engine {

namespace detail {

enum class Wait { None, NextFrame, Seconds, EndOfFrame, Until, Task };

struct TaskState {
    std::uint64_t id = 0;
    const Component* host = nullptr;
    // The host's type, named only in an error (the host may be gone by then).
    const std::type_info* hostType = nullptr;
    // The state owns the coroutine frame from Launch until Finish destroys it.
    Routine::Handle handle;
    Wait wait = Wait::None;
    int yieldFrame = 0;
    std::uint64_t yieldPhase = 0;
    double resumeAt = 0.0;
    std::function<bool()> until;
    std::uint64_t waitTask = 0;
    bool waitIsChild = false; // waitTask is a nested routine this task started (co_await Routine)
    bool running = false;
    bool finished = false;
    // Asks a running task to end when its step returns; StopTasksOf also sets it to keep waiting
    // tasks from being resumed.
    bool stopRequested = false;
};

namespace {

struct Runner {
    // Tasks in start order; a task's state stays put until the runtime compacts the
    // list at a safe point, so pointers into it survive starts during a pass.
    std::vector<std::unique_ptr<TaskState>> tasks;
    std::uint64_t lastId = 0;
    // Counts task phases; a task resumes only in a phase after the one it waited in.
    std::uint64_t phaseSerial = 0;
    // Above zero while AdvanceTasks walks the list, which holds back compaction.
    int passDepth = 0;
};

Runner& GetRunner() {
    static Runner* r = new Runner();
    return *r;
}

std::string HostName(const TaskState* t) {
    return t->hostType ? TypeName(*t->hostType) : std::string("(none)");
}

// Finished tasks count as missing, so a handle to an ended task behaves like an empty one. Ids are
// never reused.
TaskState* Find(std::uint64_t id) {
    if (id == 0)
        return nullptr;
    for (auto& t : GetRunner().tasks)
        if (t->id == id)
            return t->finished ? nullptr : t.get();
    return nullptr;
}

void Resume(TaskState* t);

void Finish(TaskState* t) {
    if (t->finished)
        return;
    // Set before anything else, so that calls leading back here return at once and no waiter loop
    // resumes this task.
    t->finished = true;
    // A nested routine it is awaiting ends with it, first: the child may use what the
    // parent's frame and the parent's owner hold. (It skips this task as a waiter.)
    if (t->wait == Wait::Task && t->waitIsChild) {
        if (TaskState* child = Find(t->waitTask)) {
            // A running child is still on the call stack and its frame cannot be destroyed yet;
            // Resume ends it when its step returns.
            if (child->running)
                child->stopRequested = true;
            else
                Finish(child);
        }
    }
    t->wait = Wait::None;
    t->until = nullptr;
    if (t->handle) {
        // Copied out first, because the promise lives in the frame destroyed next.
        std::exception_ptr error = t->handle.promise().error;
        t->handle.destroy();
        t->handle = {};
        if (error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Debug::LogError("Coroutine on " + HostName(t) + " failed: " + e.what());
            } catch (...) {
                Debug::LogError("Coroutine on " + HostName(t) + " failed with an unknown exception");
            }
        }
    }
    // Tasks waiting for this one continue at once, in start order.
    auto& tasks = GetRunner().tasks;
    // Indexed, with the size read anew each time: Resume can start tasks and grow the vector,
    // which would invalidate iterators.
    for (size_t i = 0; i < tasks.size(); ++i) {
        TaskState* w = tasks[i].get();
        // A waiter marked for stopping is passed over, which StopTasksOf relies on.
        if (!w->finished && !w->running && !w->stopRequested && w->wait == Wait::Task && w->waitTask == t->id) {
            w->wait = Wait::None;
            Resume(w);
        }
    }
}

void Resume(TaskState* t) {
    if (t->finished || t->running)
        return;
    // Cleared before the step, since an awaiter inside it sets the next wait.
    t->wait = Wait::None;
    t->running = true;
    t->handle.resume();
    t->running = false;
    // A stopped task ends here even if its step has just begun another wait.
    if (t->handle.done() || t->stopRequested)
        Finish(t);
}

TaskState* StateOf(Routine::Handle h) {
    TaskState* t = h.promise().task;
    assert(t && "a wait was awaited outside a started Engine::Routine");
    return t;
}

// Records both the frame and the phase, as Due compares some waits by frame and others by phase.
void MarkYield(TaskState* t, Wait wait) {
    t->wait = wait;
    t->yieldFrame = Time::frameCount();
    t->yieldPhase = GetRunner().phaseSerial;
}

bool Due(TaskState* t, TaskPhase phase, std::uint64_t serial) {
    switch (t->wait) {
    case Wait::NextFrame:
        return phase == TaskPhase::Frame && Time::frameCount() > t->yieldFrame;
    case Wait::Seconds:
        // The frame test makes even a wait of 0 seconds last until a later frame.
        return phase == TaskPhase::Frame && Time::frameCount() > t->yieldFrame && Time::timeAsDouble() >= t->resumeAt;
    case Wait::EndOfFrame:
        // A wait begun in phase 7 is not met by phase 7 itself, but is met by phase 8 if that is
        // an end-of-frame phase.
        return phase == TaskPhase::EndOfFrame && serial > t->yieldPhase;
    case Wait::Until:
        // The predicate comes last, so it is called only in frame phases after the one the wait
        // began in.
        return phase == TaskPhase::Frame && serial > t->yieldPhase && (!t->until || t->until());
    case Wait::Task:
        // Unlike the other waits, this one is not tied to a phase.
        return Find(t->waitTask) == nullptr;
    case Wait::None:
        return false;
    }
    return false;
}

Coroutine Launch(const Component* host, Routine::Handle h) {
    Runner& r = GetRunner();
    auto state = std::make_unique<TaskState>();
    TaskState* t = state.get();
    // Incremented first, so ids start at 1 and 0 remains the empty handle.
    t->id = ++r.lastId;
    t->host = host;
    t->hostType = host ? &typeid(*host) : nullptr;
    t->handle = h;
    h.promise().task = t;
    r.tasks.push_back(std::move(state));
    // The first step runs before the caller has the handle; if the task ends in it, the returned
    // id already finds nothing.
    Resume(t);
    return Coroutine{t->id};
}

} // namespace

Coroutine StartTask(Component* host, Routine routine) {
    // Takes the frame away from the routine object, so that only the task destroys it.
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    return Launch(host, h);
}

void StopTask(Coroutine c, const Component* onlyHost) {
    TaskState* t = Find(c.id);
    if (!t || (onlyHost && t->host != onlyHost))
        return;
    if (t->running) {
        // Stopped from inside its own step: end it when that step suspends.
        t->stopRequested = true;
        return;
    }
    Finish(t);
}

void StopTasksOf(const Component* host) {
    auto& tasks = GetRunner().tasks;
    // Every task of the host is marked first: ending one of them must not resume
    // another of the same host that waits for it.
    for (size_t i = 0; i < tasks.size(); ++i) {
        TaskState* t = tasks[i].get();
        if (!t->finished && t->host == host)
            t->stopRequested = true;
    }
    // Running tasks are left out here; the mark set above ends them when their step returns.
    for (size_t i = 0; i < tasks.size(); ++i) {
        TaskState* t = tasks[i].get();
        if (!t->finished && !t->running && t->host == host)
            Finish(t);
    }
}

void AdvanceTasks(TaskPhase phase) {
    Runner& r = GetRunner();
    const std::uint64_t serial = ++r.phaseSerial;
    ++r.passDepth;
    // Fixed up front: tasks started during this pass already ran their first step and are first
    // checked in the next phase.
    const size_t n = r.tasks.size();
    for (size_t i = 0; i < n; ++i) {
        TaskState* t = r.tasks[i].get();
        if (t->finished || t->running)
            continue;
        bool due = false;
        try {
            due = Due(t, phase, serial);
        } catch (const std::exception& e) {
            Debug::LogError("Coroutine on " + HostName(t) + " failed in its wait condition: " + e.what());
            // A predicate that throws ends its task, while the rest of the pass goes on.
            Finish(t);
            continue;
        }
        if (due)
            Resume(t);
    }
    --r.passDepth;
}

void CompactTasks() {
    Runner& r = GetRunner();
    // Callers further up the stack may hold pointers into the list, so nothing is removed during a
    // pass or while a task runs.
    if (r.passDepth > 0)
        return;
    for (auto& t : r.tasks)
        if (t->running)
            return;
    std::erase_if(r.tasks, [](const std::unique_ptr<TaskState>& t) { return t->finished; });
}

void ResetTasks() {
    Runner& r = GetRunner();
    for (size_t i = 0; i < r.tasks.size(); ++i)
        if (!r.tasks[i]->finished && !r.tasks[i]->running)
            Finish(r.tasks[i].get());
    CompactTasks();
}

} // namespace detail

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = other.handle_;
        // Emptying the source leaves a single owner, so the frame is destroyed once.
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

bool Routine::Awaiter::await_suspend(Handle parent) {
    detail::TaskState* p = detail::StateOf(parent);
    // The child shares its parent's host, so stopping the host's tasks reaches both. Its first
    // step runs here, before the parent is marked as waiting.
    Coroutine c = detail::Launch(p->host, child);
    // The frame now belongs to the child's TaskState, so the awaiter lets go of it.
    child = {};
    if (!detail::Find(c.id))
        return false; // ended without waiting: the parent goes on at once
    detail::MarkYield(p, detail::Wait::Task);
    p->waitTask = c.id;
    p->waitIsChild = true;
    return true;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    detail::MarkYield(detail::StateOf(h), detail::Wait::NextFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    detail::TaskState* t = detail::StateOf(h);
    detail::MarkYield(t, detail::Wait::Seconds);
    // The deadline counts from the moment of suspension: 2 s awaited at time 10 is due in the
    // first frame phase at 12 or later.
    t->resumeAt = Time::timeAsDouble() + static_cast<double>(seconds);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    detail::MarkYield(detail::StateOf(h), detail::Wait::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    detail::TaskState* t = detail::StateOf(h);
    detail::MarkYield(t, detail::Wait::Until);
    t->until = std::move(predicate);
}

bool CoroutineAwaiter::await_ready() const {
    // A task that has ended, or an empty handle, causes no suspension.
    return detail::Find(target.id) == nullptr;
}

void CoroutineAwaiter::await_suspend(Routine::Handle h) const {
    detail::TaskState* t = detail::StateOf(h);
    detail::MarkYield(t, detail::Wait::Task);
    t->waitTask = target.id;
    // Waiting by handle does not own the target: stopping the waiter leaves it running, unlike a
    // nested routine.
    t->waitIsChild = false;
}

bool Coroutines::IsRunning(Coroutine c) {
    return detail::Find(c.id) != nullptr;
}

int Coroutines::RunningCount() {
    int n = 0;
    // Finished tasks can still be listed before compaction, so the list's size would count too
    // many.
    for (auto& t : detail::GetRunner().tasks)
        n += t->finished ? 0 : 1;
    return n;
}

} // namespace Engine
