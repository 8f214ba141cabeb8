#pragma once

// The game's script bindings of every library, registered with the script host
// (LuaBinderCustom::AddBinder) in dependency order: the physics constants and the
// physics singleton, the rule records and base rule object, the rule sets, the shot
// simulator, the match's three simulators, playback and the ball views, the opponent,
// then the sound and effects services. The
// script host installs them in every state it starts. Call once at start-up, before
// the script host starts: each call appends the binders again.

namespace Voru::Game {

void RegisterScriptBindings();

} // namespace Voru::Game
