/*
 * Rebuilds the ball list from the container's children and prepares those that carry a ball view.
 */
#include "playback/ThreDTwoDManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "playback/Ball.h"

namespace BallVoru {

void ThreDTwoDManager::Init() {
    // Cleared first so that a repeated Init does not list the children twice.
    balls.clear();
    if (ballsConteyner) {
        for (int i = 0; i < ballsConteyner->childCount(); ++i) {
            Engine::Transform* child = ballsConteyner->GetChild(i);
            balls.push_back(child);
            if (auto* view = child->gameObject()->GetComponent<Mechanics::Ball>()) {
                // Set before the view's own Init, which can then rely on it.
                view->lightCentre = &transform();
                view->Init();
            }
        }
    }
    for (auto* list : {&hideOn3D, &hideOn2D})
        for (Engine::GameObject* go : *list)
            if (go)
                go->SetActive(true);
    SetEnabled(false);
}

} // namespace BallVoru
