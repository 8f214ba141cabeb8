#pragma once

// One named state of a StateMachine<T>, bound to the machine's target.

#include <string>

#include "core/Fsm/IStateMachine.h"

namespace Velmo::Fsm {

template <typename T>
class StateBase {
public:
    virtual ~StateBase() = default;

    virtual void Enter(const StateParams& parameters) = 0;
    virtual void Update() = 0;
    virtual void End() = 0;

    void BindTarget(T* target) { Target = target; }

    T* Target = nullptr; // observed, owned elsewhere
    std::string Key;     // the state's name in its machine
};

} // namespace Velmo::Fsm
