#pragma once

// An asynchronous load as scripts see it: IsCompleted, Result (the object once the
// load completed, nil before, on failure or once the object was released) and
// OnCompleted(fn), which calls fn(result) when the load completes (at once when it
// has). A failed load completes with nil; its error goes to the engine log.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/Task.h"

namespace Velmo::Resources {

template <class T>
class ScriptTask {
public:
    explicit ScriptTask(Engine::Task<T*> task) : state_(std::make_shared<State>()) {
        Watch(std::move(task), state_).Forget();
    }

    bool IsCompleted() const { return state_->done; }
    T* Result() const { return state_->result.Get(); }
    void OnCompleted(std::function<void(T*)> fn) {
        if (!fn)
            return;
        if (state_->done)
            fn(Result());
        else
            state_->callbacks.push_back(std::move(fn));
    }

private:
    struct State {
        bool done = false;
        Engine::Ref<T> result;
        std::vector<std::function<void(T*)>> callbacks;
    };
    static Engine::Task<> Watch(Engine::Task<T*> task, std::shared_ptr<State> state) {
        T* result = nullptr;
        try {
            result = co_await task;
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[ResLoader] an asynchronous load failed: ") + e.what());
        }
        state->done = true;
        state->result = result;
        auto callbacks = std::move(state->callbacks);
        for (auto& fn : callbacks)
            fn(state->result.Get());
    }
    std::shared_ptr<State> state_;
};

} // namespace Velmo::Resources
