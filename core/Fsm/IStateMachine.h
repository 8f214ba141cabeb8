#pragma once

// A keyed state machine as the FsmManager drives it. Parameters of a state change
// are handed to the entered state as they are (the managed side's object array).

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

namespace Velmo::Fsm {

using StateParams = std::vector<std::any>;

// A missing machine key or state name; an existing state name added again.
class FsmError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IStateMachine {
public:
    virtual ~IStateMachine() = default;

    virtual void Update() = 0;
    // Performs the pending delayed change, if any.
    virtual void UpdateEndOfFrame() = 0;
    virtual void ChangeState(const std::string& stateName, bool force = false, const StateParams& parameters = {}) = 0;
    // Records the change for the end of the step; a later call replaces it.
    virtual void ChangeStateDelay(const std::string& stateName, bool force = false,
                                  const StateParams& parameters = {}) = 0;
    // Empty while no state is current.
    virtual std::string GetCurrentStateName() const = 0;

    std::string Key;

    // Machine calls in progress; the manager frees a removed machine only when none is.
    int busy_ = 0;
};

} // namespace Velmo::Fsm
