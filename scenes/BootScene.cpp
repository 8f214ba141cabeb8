/*
 * Builds the app's first scene in code: a UI root with its canvases and camera, a consent object,
 * then the launcher. The order matters, because adding the launcher component starts the game,
 * which finds the other objects already in place.
 */
#include "scenes/BootScene.h"

#include "game/GameLauncher.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Canvas.h"

namespace Voru::Scenes {

GameLauncher* BootScene::Build() {
    auto* ui = Engine::GameObject::Create("UISystem");
    for (const char* name : {"2DCanvas", "3DCanvas", "CacheCanvas"})
        Engine::GameObject::Create(name, &ui->transform())->AddComponent<Engine::Canvas>();
    Engine::GameObject::Create("UICamera", &ui->transform())->AddComponent<Engine::Camera>();
    // Marking the root is enough, as its canvases and camera go with it.
    Engine::SceneManager::DontDestroyOnLoad(ui);
    // The consent SDK's own object, which its launch looks for.
    Engine::SceneManager::DontDestroyOnLoad(Engine::GameObject::Create("Usercentrics"));
    auto* launcher = Engine::GameObject::Create("GameLauncher")->AddComponent<GameLauncher>();
    GameLauncher* live = GameLauncher::Instance();
    return live ? live : launcher;
}

} // namespace Voru::Scenes
