/*
 * Writes one stored depth to an object's canvas or to its renderers, depending on isUI. Every
 * trigger ends in Apply, which can be repeated because it adds a canvas or raycaster only where
 * none is found.
 */
#include "ui/UIDepthControl.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GraphicRaycaster.h"

// The value is kept even when there is no object yet; Start or OnEnable applies it later.
void UIDepthControl::depth(int value) {
    depth_ = value;
    Apply();
}

void UIDepthControl::Start() {
    Apply();
}

void UIDepthControl::OnEnable() {
    Apply();
}

void UIDepthControl::OnDestroy() {
    Engine::GameObject* go = gameObject();
    if (!isUI || !go)
        return;
    // The raycaster works through the canvas, so it goes first.
    if (auto* raycaster = go->GetComponent<Engine::GraphicRaycaster>())
        Engine::Object::Destroy(raycaster);
    if (auto* canvas = go->GetComponent<Engine::Canvas>())
        Engine::Object::Destroy(canvas);
}

void UIDepthControl::Apply() {
    Engine::GameObject* go = gameObject();
    if (!go)
        return;
    if (isUI) {
        Engine::Canvas* canvas = go->GetComponent<Engine::Canvas>();
        if (!canvas)
            canvas = go->AddComponent<Engine::Canvas>();
        if (!go->GetComponent<Engine::GraphicRaycaster>())
            go->AddComponent<Engine::GraphicRaycaster>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = depth_;
        return;
    }
    for (Engine::Renderer* r : go->GetComponentsInChildren<Engine::Renderer>(true))
        r->sortingOrder = depth_;
}
