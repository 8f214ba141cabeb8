/*
 * Passes each drag phase to its stored callback through UIEventSupport, which skips an empty one
 * and logs a standard exception.
 */
#include "ui/UIDragManager.h"

#include "ui/UIEventSupport.h"

UIDragManager* UIDragManager::Get(Engine::GameObject* go) {
    return UIEventSupport::Get<UIDragManager>(go);
}

// Clears all three phases, so a drag already under way gets no further callbacks from here.
void UIDragManager::removeDrag() {
    beginDragDelegate = dragDelegate = endDragDelegate = nullptr;
}

void UIDragManager::OnBeginDrag(const Engine::PointerEventData& data) {
    UIEventSupport::Fire("UIDragManager", beginDragDelegate, data);
}

void UIDragManager::OnDrag(const Engine::PointerEventData& data) {
    UIEventSupport::Fire("UIDragManager", dragDelegate, data);
}

void UIDragManager::OnEndDrag(const Engine::PointerEventData& data) {
    UIEventSupport::Fire("UIDragManager", endDragDelegate, data);
}
