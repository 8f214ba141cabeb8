#pragma once

// The script callbacks of an ad back end waiting for the main thread. Any thread
// posts; the main thread drains every frame, running each action outside the lock in
// posting order. An action that throws is dropped and the drain goes on. Once closed
// (the back end is gone) posts are dropped, so an SDK callback that outlives its back
// end reaches nothing.

#include <deque>
#include <exception>
#include <functional>
#include <mutex>

namespace Velmo::Ads::Base {

class AdActionQueue {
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

    // Runs until empty, taking each action under the lock and running it outside.
    // Actions an action posts run in the same drain.
    void Drain() {
        for (;;) {
            Action action;
            {
                std::lock_guard lock(mutex_);
                if (actions_.empty())
                    return;
                action = std::move(actions_.front());
                actions_.pop_front();
            }
            try {
                if (action)
                    action();
            } catch (...) {
                // a failing script callback must not stop the others
            }
        }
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

} // namespace Velmo::Ads::Base
