#pragma once

// The registry's manager of keyed state machines. Each logic step (Update) runs the
// current state of every machine, then every pending delayed change, in creation
// order; machines created during the pass are reached in it. A machine removed
// while the pass (or one of its own calls) runs is unregistered at once and freed
// after it.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Fsm/StateMachine.h"
#include "core/GameManager.h"
#include "core/IManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/TypeName.h"

namespace Velmo::Fsm {

class FsmManager : public Core::IManager {
public:
    static constexpr const char* DUPLICATE_KEY_ERROR =
        "[状态机] 创建状态机错误 已存在指定键值的状态机，如果是使用默认键值导致的，请手动传入键值！当前传入key值为:";

    ~FsmManager() override;

    void Init() override;
    void Update(std::uint32_t frame) override;
    void OnPause() override {}
    void OnResume() override {}
    void OnDestroy() override {}

    // Keyed by T's simple type name.
    template <typename T>
    StateMachine<T>* CreateStateMachine(T* target) {
        return CreateStateMachine<T>(SimpleName(Engine::TypeName<T>()), target);
    }
    // Null (and the duplicate-key error) when the key is taken.
    template <typename T>
    StateMachine<T>* CreateStateMachine(const std::string& key, T* target) {
        if (_dictionary.count(key)) {
            Engine::Debug::LogError(std::string(DUPLICATE_KEY_ERROR) + key);
            return nullptr;
        }
        auto machine = std::make_unique<StateMachine<T>>(target);
        machine->Key = key;
        StateMachine<T>* raw = machine.get();
        _dictionary.emplace(key, raw);
        _stateMachines.push_back(std::move(machine));
        return raw;
    }

    // Logs the miss (with the closest key and all keys) and throws FsmError.
    IStateMachine& GetStateMachine(const std::string& key);
    void RemoveStateMachine(IStateMachine* machine);
    size_t Count() const { return _stateMachines.size(); }

    static std::string SimpleName(const std::string& fullName);

private:
    void FreeRetired();

    std::vector<std::unique_ptr<IStateMachine>> _stateMachines;
    std::unordered_map<std::string, IStateMachine*> _dictionary;
    std::vector<std::unique_ptr<IStateMachine>> retired_;
    int updating_ = 0;
};

template <typename T>
void StateMachine<T>::Dispose() {
    Core::GameManager* gm = Core::GameManager::Existing();
    if (!gm || !gm->Initialized())
        return;
    if (FsmManager* fsm = gm->GetManager<FsmManager>())
        fsm->RemoveStateMachine(this);
}

} // namespace Velmo::Fsm
