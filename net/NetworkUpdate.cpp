#include "net/NetworkUpdate.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace Velmo::Networking {

NetworkUpdate* NetworkUpdate::Instance() {
    if (NetworkUpdate* live = _instance.load(std::memory_order_acquire))
        return live;
    if (_destroyed.load(std::memory_order_acquire))
        return nullptr;
    Engine::GameObject* go = Engine::GameObject::Create("Network");
    Engine::SceneManager::DontDestroyOnLoad(go);
    NetworkUpdate* host = go->AddComponent<NetworkUpdate>();
    _instance.store(host, std::memory_order_release);
    return host;
}

void NetworkUpdate::AddActionDoInMainThread(std::function<void()> action) {
    if (!action)
        return;
    std::lock_guard lock(mutex_);
    _actions.push_back(std::move(action));
}

int NetworkUpdate::PendingActions() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(_actions.size());
}

void NetworkUpdate::Update() {
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(mutex_);
            if (_actions.empty())
                break;
            action = std::move(_actions.front());
            _actions.pop_front();
        }
        action();
    }
    UpdateEvent.Invoke();
}

void NetworkUpdate::OnDestroy() {
    DestoryEvent.Invoke();
    NetworkUpdate* self = this;
    _instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    _destroyed.store(true, std::memory_order_release);
}

void NetworkUpdate::Reset() {
    _instance.store(nullptr, std::memory_order_release);
    _destroyed.store(false, std::memory_order_release);
}

} // namespace Velmo::Networking
