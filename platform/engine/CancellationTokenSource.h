#pragma once

// The cancelling side. A linked source is cancelled when it is, or when any of the
// tokens it was linked to is.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/CancellationToken.h"

namespace Engine {

class CancellationTokenSource {
public:
    CancellationTokenSource();
    ~CancellationTokenSource();
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

    static std::unique_ptr<CancellationTokenSource>
    CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->requested; }
    // Runs the registered callbacks once, in registration order.
    void Cancel();

private:
    static void CancelState(CancellationToken::State& state);
    std::shared_ptr<CancellationToken::State> state_;
    std::vector<std::pair<CancellationToken, std::uint64_t>> links_;
};

} // namespace Engine
