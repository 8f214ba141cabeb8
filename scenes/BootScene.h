#pragma once

// The first scene of the app: "UISystem" (kept across scene loads) with "2DCanvas",
// "3DCanvas", "CacheCanvas" and "UICamera", then "GameLauncher", whose component
// starts the game as it is created.

class GameLauncher;

namespace Voru::Scenes {

class BootScene {
public:
    // Builds the scene on the current engine; the launcher (the live one, or this one
    // when none lives).
    static GameLauncher* Build();
};

} // namespace Voru::Scenes
