/*
 * Creates circles under this object and hides them on Reset; Init appends, so each further call
 * adds another maxCount.
 */
#include "match/guideline/GuideLineCircleManager.h"

void GuideLineCircleManager::Init() {
    if (circlePrefab == nullptr) {
        return;
    }
    for (int i = 0; i < maxCount; ++i) {
        circleInstances.emplace_back(Engine::GameObject::Instantiate(*circlePrefab, &transform()));
    }
}

void GuideLineCircleManager::Reset() {
    for (auto& circle : circleInstances) {
        if (auto* obj = circle.Get()) {
            obj->SetActive(false);
        }
    }
}
