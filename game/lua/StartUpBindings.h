#pragma once

// The script bindings of start-up, the game's joined services and the UI manager,
// registered with the script host (LuaBinderCustom::AddBinder), which installs them in
// every state it starts. The app calls it once before the boot scene is built; each
// call appends the binders again.

namespace Voru::Game {

void RegisterStartUpBindings();

} // namespace Voru::Game
