#pragma once

// The observing side of a cancellation: copies share one state with their source.
// The default token is never cancelled. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class CancellationTokenSource;

class CancellationToken {
public:
    CancellationToken() = default;
    // A token that is cancelled already (or never, with false).
    static CancellationToken Cancelled();

    bool IsCancellationRequested() const { return state_ && state_->requested; }
    bool CanBeCanceled() const { return state_ != nullptr; }
    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;
    // Runs callback once on cancellation (at once when already cancelled). The id
    // undoes it with Unregister; 0 when nothing was registered.
    std::uint64_t Register(std::function<void()> callback) const;
    void Unregister(std::uint64_t id) const;

private:
    friend class CancellationTokenSource;
    struct State {
        bool requested = false;
        std::uint64_t nextId = 1;
        std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    };
    explicit CancellationToken(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

} // namespace Engine
