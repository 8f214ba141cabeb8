#pragma once

// A task started on first demand and shared afterwards: every caller of GetTask()
// gets the same task, so concurrent awaiters share one run.

#include <functional>
#include <optional>
#include <utility>

#include "platform/engine/Task.h"

namespace Engine {

template <typename T>
class LazyTask {
public:
    explicit LazyTask(std::function<Task<T>()> factory) : factory_(std::move(factory)) {}

    Task<T> GetTask() {
        if (!task_) {
            task_ = factory_();
            factory_ = nullptr; // whatever it captured is released once started
        }
        return *task_;
    }
    bool IsStarted() const { return task_.has_value(); }

private:
    std::function<Task<T>()> factory_;
    std::optional<Task<T>> task_;
};

} // namespace Engine
