#include "core/Fsm/FsmManager.h"

#include <algorithm>

namespace Velmo::Fsm {

FsmManager::~FsmManager() = default;

void FsmManager::Init() {
    _stateMachines.clear();
    _dictionary.clear();
}

void FsmManager::Update(std::uint32_t) {
    ++updating_;
    struct Done {
        FsmManager& m;
        ~Done() {
            if (--m.updating_ == 0)
                m.FreeRetired();
        }
    } done{*this};
    // By index, re-reading the count: machines added during the pass are reached.
    for (size_t i = 0; i < _stateMachines.size(); ++i)
        _stateMachines[i]->Update();
    for (size_t i = 0; i < _stateMachines.size(); ++i)
        _stateMachines[i]->UpdateEndOfFrame();
}

std::string FsmManager::SimpleName(const std::string& fullName) {
    const auto dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

IStateMachine& FsmManager::GetStateMachine(const std::string& key) {
    auto it = _dictionary.find(key);
    if (it != _dictionary.end())
        return *it->second;
    std::string message = "[状态机] 获取状态机错误 没有找到指定key值的状态机。传入key值为:" + key + "\n";
    for (const auto& m : _stateMachines) {
        if (m->Key.find(key) != std::string::npos || key.find(m->Key) != std::string::npos) {
            message += "内存中最接近输入的状态机键值为:" + m->Key + "\n";
            break;
        }
    }
    message += "以下为所有状态机的键值:\n";
    for (const auto& m : _stateMachines)
        message += m->Key;
    Engine::Debug::LogError(message);
    throw FsmError("[状态机] 没有找到状态机: " + key);
}

void FsmManager::RemoveStateMachine(IStateMachine* machine) {
    auto it = std::find_if(_stateMachines.begin(), _stateMachines.end(),
                           [&](const std::unique_ptr<IStateMachine>& m) { return m.get() == machine; });
    if (it == _stateMachines.end())
        return;
    auto entry = _dictionary.find(machine->Key);
    if (entry != _dictionary.end() && entry->second == machine)
        _dictionary.erase(entry);
    retired_.push_back(std::move(*it));
    _stateMachines.erase(it);
    if (updating_ == 0)
        FreeRetired();
}

void FsmManager::FreeRetired() {
    // A machine whose own call is still on the stack waits for the next chance.
    std::erase_if(retired_, [](const std::unique_ptr<IStateMachine>& m) { return m->busy_ == 0; });
}

} // namespace Velmo::Fsm
