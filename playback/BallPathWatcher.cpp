#include "playback/BallPathWatcher.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"

namespace Velmo::Voru {

namespace {
BallPathWatcher* gInstance = nullptr;
}

BallPathWatcher* BallPathWatcher::instance() {
    return gInstance;
}

void BallPathWatcher::EnsureWatcher() {
    if (gInstance)
        return;
    Engine::GameObject* go = Engine::GameObject::Create("BallPath");
    go->SetHideFlags(3);
    BallPathWatcher* watcher = go->AddComponent<BallPathWatcher>();
    gInstance = watcher;
    watcher->pressCount = 0;
    watcher->path = std::make_unique<BallPath>(); // finds the watcher present
    watcher->halfScreen =
        Engine::float2{static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())} *
        0.5f;
}

void BallPathWatcher::Update() {
    if (!path || path->listeningOver)
        return;
    pointerPosition = Engine::Input::mousePosition();
    if (Engine::Input::GetMouseButtonDown(0))
        HandlePress();
}

void BallPathWatcher::LateUpdate() {
    if (path)
        path->DrawLabel();
}

void BallPathWatcher::OnDestroy() {
    if (gInstance == this)
        gInstance = nullptr;
}

// Presses in the upper half of the screen are accepted, anywhere else they start over.
// The opening press feeds the two fixed samples, each later one (side × n, n).
void BallPathWatcher::HandlePress() {
    if (pointerPosition.y < halfScreen.y) {
        path->recogniserState = BallOutEnum::None;
        pressCount = 0;
        lastResult = false;
        return;
    }
    if (pressCount == 0) {
        path->CheckBallIn(0.5f, 0.25f);
        lastResult = path->CheckBallIn(0.25f, 0.5f);
        pressCount += 2;
        return;
    }
    const float side = pointerPosition.x < halfScreen.x ? -1.0f : 1.0f;
    const float n = static_cast<float>(pressCount);
    lastResult = path->CheckBallIn(side * n, n);
    pressCount += 1;
}

} // namespace Velmo::Voru
