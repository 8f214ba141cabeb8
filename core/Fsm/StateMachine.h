#pragma once

// Named states of one target, switched at once (ChangeState) or at the end of the
// current logic step (ChangeStateDelay). The machine owns its states; the FsmManager
// owns the machine. A state may dispose its own machine from any of its calls: the
// manager frees it once the machine's calls have returned.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/Fsm/IStateMachine.h"
#include "core/Fsm/StateBase.h"

namespace Velmo::Fsm {

template <typename T>
class StateMachine : public IStateMachine {
public:
    explicit StateMachine(T* target) : _target(target) {}

    // Binds the state to the target, names it and adds it; an existing name throws.
    StateMachine& AddState(const std::string& stateName, std::unique_ptr<StateBase<T>> state) {
        if (_states.count(stateName))
            throw FsmError("[状态机] 状态已存在: " + stateName);
        state->BindTarget(_target);
        state->Key = stateName;
        _states.emplace(stateName, std::move(state));
        return *this;
    }

    void ChangeState(const std::string& stateName, bool force = false, const StateParams& parameters = {}) override {
        Busy busy(*this);
        if (!force && _currentState && _currentState->Key == stateName)
            return;
        // Looked up before the current state ends, so an unknown name leaves the
        // machine as it was.
        auto it = _states.find(stateName);
        if (it == _states.end())
            throw FsmError("[状态机] 没有找到状态: " + stateName);
        if (_currentState)
            _currentState->End();
        _nextState.reset();
        _nextParams.clear();
        _currentState = it->second.get();
        _currentState->Enter(parameters);
    }

    void ChangeStateDelay(const std::string& stateName, bool force = false,
                          const StateParams& parameters = {}) override {
        _nextState = stateName;
        _nextForce = force;
        _nextParams = parameters;
    }

    void UpdateEndOfFrame() override {
        if (!_nextState)
            return;
        Busy busy(*this);
        const std::string name = *_nextState;
        const StateParams params = std::move(_nextParams);
        ChangeState(name, _nextForce, params);
    }

    void Update() override {
        if (Enable && _currentState) {
            Busy busy(*this);
            _currentState->Update();
        }
    }

    std::string GetCurrentStateName() const override { return _currentState ? _currentState->Key : std::string(); }
    StateBase<T>* GetCurrentState() const { return _currentState; }
    T* Target() const { return _target; }

    // Removes the machine from the registry's FsmManager (see FsmManager.h).
    void Dispose();

    bool Enable = true;

private:
    struct Busy {
        IStateMachine& m;
        explicit Busy(IStateMachine& machine) : m(machine) { ++m.busy_; }
        ~Busy() { --m.busy_; }
    };

    T* _target;
    std::map<std::string, std::unique_ptr<StateBase<T>>> _states;
    StateBase<T>* _currentState = nullptr;
    std::optional<std::string> _nextState;
    bool _nextForce = false;
    StateParams _nextParams;
};

} // namespace Velmo::Fsm
