#pragma once

// The events a recording SDK stand-in was handed, in order, from any thread. Given a
// failure text, recording throws it as a failing SDK call would.

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace Sdk {

template <typename E>
class RecordedEvents {
public:
    void Add(E event, const std::string& failWith) {
        std::lock_guard lock(mutex_);
        if (!failWith.empty())
            throw std::runtime_error(failWith);
        events_.push_back(std::move(event));
    }
    std::vector<E> Logged() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    void Reset() {
        std::lock_guard lock(mutex_);
        events_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<E> events_;
};

} // namespace Sdk
