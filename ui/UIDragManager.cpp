#include "ui/UIDragManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace {
void Fire(const UIDragManager::DragCallback& callback, const Engine::PointerEventData& data) {
    UIDragManager::DragCallback f = callback;
    if (!f)
        return;
    try {
        f(data);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[UIDragManager] callback failed: ") + e.what());
    }
}
} // namespace

UIDragManager* UIDragManager::Get(Engine::GameObject* go) {
    if (!go) {
        Engine::Debug::LogError("对象为空");
        return nullptr;
    }
    if (UIDragManager* m = go->GetComponent<UIDragManager>())
        return m;
    return go->AddComponent<UIDragManager>();
}

void UIDragManager::removeDrag() {
    beginDragDelegate = dragDelegate = endDragDelegate = nullptr;
}

void UIDragManager::OnBeginDrag(const Engine::PointerEventData& data) {
    Fire(beginDragDelegate, data);
}

void UIDragManager::OnDrag(const Engine::PointerEventData& data) {
    Fire(dragDelegate, data);
}

void UIDragManager::OnEndDrag(const Engine::PointerEventData& data) {
    Fire(endDragDelegate, data);
}
