#pragma once

// Actions waiting for the main thread. Any thread posts; the main thread takes them in
// posting order, each under the lock and run outside it, so an action may post again
// (it runs in the same drain). Once closed, posts are refused and what waited is
// dropped, so a callback that outlives its owner reaches nothing.

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace Engine {

class ActionQueue {
public:
    using Action = std::function<void()>;

    // False (nothing queued) once closed.
    bool Post(Action action) {
        std::lock_guard lock(mutex_);
        if (closed_)
            return false;
        actions_.push_back(std::move(action));
        return true;
    }

    // The oldest action, taken out; false when none waits.
    bool TryPop(Action& action) {
        std::lock_guard lock(mutex_);
        if (actions_.empty())
            return false;
        action = std::move(actions_.front());
        actions_.pop_front();
        return true;
    }

    // Runs actions until none waits; an empty action is skipped, a throwing one ends
    // the drain with its exception (the rest wait for the next).
    void Drain() {
        Action action;
        while (TryPop(action)) {
            if (action)
                action();
        }
    }

    // Drops what waits; the actions are destroyed outside the lock.
    void Clear() {
        std::deque<Action> dropped;
        std::lock_guard lock(mutex_);
        dropped.swap(actions_);
    }

    void Close() {
        std::deque<Action> dropped;
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(actions_);
    }

    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return actions_.size();
    }

private:
    mutable std::mutex mutex_;
    std::deque<Action> actions_;
    bool closed_ = false;
};

} // namespace Engine
