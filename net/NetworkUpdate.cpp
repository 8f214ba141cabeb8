/*
 * Hosts the networking queue on a scene object: Instance creates it once, other code posts
 * actions, and Update runs them.
 */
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
    // The release store pairs with the acquire load above, so another thread that sees the pointer
    // also sees the finished component.
    _instance.store(host, std::memory_order_release);
    return host;
}

void NetworkUpdate::AddActionDoInMainThread(std::function<void()> action) {
    if (!action)
        return;
    _actions.Post(std::move(action));
}

int NetworkUpdate::PendingActions() {
    return static_cast<int>(_actions.Count());
}

void NetworkUpdate::Update() {
    // Queued actions run first, so UpdateEvent listeners see their effects.
    _actions.Drain();
    UpdateEvent.Invoke();
}

void NetworkUpdate::OnDestroy() {
    DestoryEvent.Invoke();
    NetworkUpdate* self = this;
    // Clears the pointer only if it still names this object; a failed exchange overwrites self,
    // hence the local copy.
    _instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    _destroyed.store(true, std::memory_order_release);
}

void NetworkUpdate::Reset() {
    _instance.store(nullptr, std::memory_order_release);
    _destroyed.store(false, std::memory_order_release);
}

} // namespace Velmo::Networking
