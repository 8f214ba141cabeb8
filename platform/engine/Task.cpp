/*
 * Holds the untemplated half of the awaitable tasks: completing a shared state and resuming its
 * awaiters, passing cancellation on through callbacks, and polling waits. A wait pairs a predicate
 * with a completion source; AdvanceTaskWaits tests the pending ones and completes those that are
 * ready or cancelled, which resumes the awaiting coroutines inside that call. ResetTaskWaits
 * cancels the waits, then the tracked states that are still not done. The wait list, run list and
 * token states are changed without locks, so all of this belongs on one thread.
 */
#include "platform/engine/Task.h"

#include <algorithm>
#include <string>

#include "platform/engine/CancellationToken.h"
#include "platform/engine/CancellationTokenSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Tasks.h"
#include "platform/engine/Time.h"

namespace Engine {

namespace detail {

// An exception_ptr does not show its type, so the error is rethrown and caught to tell a
// cancellation from a failure.
bool AsyncStateBase::Canceled() const {
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

namespace {
void LogUnobserved(const AsyncStateBase& s) {
    if (!s.error || s.Canceled())
        return;
    try {
        std::rethrow_exception(s.error);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Unobserved task error: ") + e.what());
    } catch (...) {
        Debug::LogError("Unobserved task error: unknown exception");
    }
}
} // namespace

// The value or error must be stored before this call: awaiters read it as they resume, and they
// run nested in here until their next wait.
void AsyncStateBase::Complete() {
    done = true;
    if (forgotten)
        LogUnobserved(*this);
    // Moved out first: a resumed awaiter may await this task again.
    std::vector<std::coroutine_handle<>> waiting = std::move(continuations);
    continuations.clear();
    for (auto h : waiting)
        h.resume();
}

// Whichever of Forget and Complete comes second does the logging, and a repeated Forget returns
// early, so an error is logged once.
void AsyncStateBase::Forget() {
    if (forgotten)
        return;
    forgotten = true;
    if (done)
        LogUnobserved(*this);
}

} // namespace detail

// ---- cancellation ----

CancellationToken CancellationToken::Cancelled() {
    auto state = std::make_shared<State>();
    state->requested = true;
    return CancellationToken(state);
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested())
        throw OperationCanceledException();
}

// Returns 0 when nothing was kept to unregister. On a token already cancelled the callback runs at
// once, inside this call.
std::uint64_t CancellationToken::Register(std::function<void()> callback) const {
    if (!state_ || !callback)
        return 0;
    if (state_->requested) {
        callback();
        return 0;
    }
    const std::uint64_t id = state_->nextId++;
    state_->callbacks.emplace_back(id, std::move(callback));
    return id;
}

void CancellationToken::Unregister(std::uint64_t id) const {
    if (!state_ || id == 0)
        return;
    auto& cbs = state_->callbacks;
    cbs.erase(std::remove_if(cbs.begin(), cbs.end(), [id](const auto& c) { return c.first == id; }), cbs.end());
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<CancellationToken::State>()) {}

// Takes the callbacks back from the linked tokens, which may outlive this source and would
// otherwise gather dead entries.
CancellationTokenSource::~CancellationTokenSource() {
    for (auto& [token, id] : links_)
        token.Unregister(id);
}

std::unique_ptr<CancellationTokenSource>
CancellationTokenSource::CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens) {
    auto linked = std::make_unique<CancellationTokenSource>();
    // The link holds the state, not the source, so a source destroyed first is safe.
    std::weak_ptr<CancellationToken::State> weak = linked->state_;
    for (const CancellationToken& t : tokens) {
        // A token that is already cancelled runs this at once, so the linked source starts out
        // cancelled and no link is stored for that token.
        const std::uint64_t id = t.Register([weak] {
            if (auto s = weak.lock())
                CancellationTokenSource::CancelState(*s);
        });
        if (id != 0)
            linked->links_.emplace_back(t, id);
    }
    return linked;
}

void CancellationTokenSource::Cancel() {
    CancelState(*state_);
}

void CancellationTokenSource::CancelState(CancellationToken::State& state) {
    if (state.requested)
        return;
    // Set before the callbacks run: one that cancels again returns early, and one that registers
    // another has it run immediately.
    state.requested = true;
    // Taken out so that callbacks may register or unregister on this token without disturbing the
    // loop.
    auto callbacks = std::move(state.callbacks);
    state.callbacks.clear();
    for (auto& [id, cb] : callbacks)
        cb();
}

// ---- frame waits ----

namespace {

// The pending list owns the wait and the source shares the task's state, so a wait goes on even
// when its Task is dropped.
struct Wait {
    std::function<bool()> ready;
    CancellationToken token;
    TaskCompletionSource<> source;
};

std::vector<std::unique_ptr<Wait>>& Waits() {
    static std::vector<std::unique_ptr<Wait>> waits;
    return waits;
}

Task<> AddWait(std::function<bool()> ready, CancellationToken token) {
    auto w = std::make_unique<Wait>(Wait{std::move(ready), std::move(token), {}});
    Task<> t = w->source.GetTask();
    Waits().push_back(std::move(w));
    return t;
}

} // namespace

Task<> Tasks::NextFrame(CancellationToken token) {
    const int frame = Time::frameCount();
    return AddWait([frame] { return Time::frameCount() > frame; }, std::move(token));
}

// Delay(0.5) called in frame 100 at time 2.0 ends at the first check with time 2.5 or more, in
// frame 101 at the earliest. Zero or negative seconds therefore still wait for a later frame.
Task<> Tasks::Delay(float seconds, CancellationToken token) {
    const int frame = Time::frameCount();
    const double due = Time::timeAsDouble() + static_cast<double>(seconds);
    return AddWait([frame, due] { return Time::frameCount() > frame && Time::timeAsDouble() >= due; },
                   std::move(token));
}

// The order decides: an empty predicate completes even with a cancelled token, while a cancelled
// token wins over a predicate that already holds.
Task<> Tasks::WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    if (!predicate)
        return CompletedTask();
    if (token.IsCancellationRequested())
        return FromCanceled();
    if (predicate())
        return CompletedTask();
    return AddWait(std::move(predicate), std::move(token));
}

namespace {
std::vector<std::weak_ptr<detail::AsyncStateBase>>& Runs() {
    static std::vector<std::weak_ptr<detail::AsyncStateBase>> runs;
    return runs;
}
} // namespace

void Tasks::TrackRun(const std::shared_ptr<detail::AsyncStateBase>& state) {
    auto& runs = Runs();
    // Ended runs are dropped once the list doubles: amortised constant per run.
    static std::size_t pruneAt = 16;
    if (runs.size() >= pruneAt) {
        std::erase_if(runs, [](const std::weak_ptr<detail::AsyncStateBase>& w) {
            const auto s = w.lock();
            return !s || s->done;
        });
        // With 12 of 16 runs left the next pruning comes at 24; with 3 left it stays at 16.
        pruneAt = std::max<std::size_t>(16, runs.size() * 2);
    }
    runs.push_back(state);
}

int Tasks::PendingWaits() {
    return static_cast<int>(Waits().size());
}

// Awaiting in turn does not serialise the tasks, as they have already started. Each is awaited
// even after a failure, and the error rethrown is the first by list position, not by time.
Task<> Tasks::WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

namespace detail {

void AdvanceTaskWaits() {
    // Waits added by a resumed task are checked from the next frame on.
    std::vector<std::unique_ptr<Wait>> current = std::move(Waits());
    Waits().clear();
    std::vector<std::unique_ptr<Wait>> keep;
    std::vector<std::unique_ptr<Wait>> ended;
    for (auto& w : current) {
        // The token is asked first, so a cancelled wait's predicate is not called.
        if (w->token.IsCancellationRequested() || w->ready())
            ended.push_back(std::move(w));
        else
            keep.push_back(std::move(w));
    }
    // Pending ones first, so the list is whole before any task resumes.
    for (auto& w : Waits())
        keep.push_back(std::move(w));
    Waits() = std::move(keep);
    for (auto& w : ended) {
        // Asked again because a task resumed earlier in this loop may have cancelled the token;
        // the wait then ends as cancelled although it was ready.
        if (w->token.IsCancellationRequested())
            w->source.TrySetCanceled();
        else
            w->source.TrySetResult();
    }
}

void ResetTaskWaits() {
    // A cancelled task may start another wait while it unwinds: a few rounds.
    for (int round = 0; round < 8 && !Waits().empty(); ++round) {
        std::vector<std::unique_ptr<Wait>> current = std::move(Waits());
        Waits().clear();
        for (auto& w : current)
            w->source.TrySetCanceled();
    }
    // Whatever is still waiting after eight rounds is dropped without being completed.
    Waits().clear();
    std::vector<std::weak_ptr<AsyncStateBase>> runs = std::move(Runs());
    Runs().clear();
    for (auto& w : runs) {
        const auto s = w.lock();
        // Checked per entry, since completing one state may resume awaiters that finish a later
        // one.
        if (s && !s->done) {
            s->error = std::make_exception_ptr(OperationCanceledException());
            s->Complete();
        }
    }
}

} // namespace detail

} // namespace Engine
