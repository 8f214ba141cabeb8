#pragma once

namespace Lua {
class LuaState;
}

namespace Voru::Core::AI {

// Script exposure of the opponent: the player's skill and turn fields and its
// operations, the best-shot record, the parameter rows and tables, and the debug
// buffers, under their dotted names ("Voru.Core.AI.AIBase"). The players themselves
// are owned by the match; whoever destroys one tells the script host
// (Lua::LuaState::ObjectDestroyed) so that a kept reference reads as dead.
struct AIBindings {
    static void Register(Lua::LuaState& state);
};

} // namespace Voru::Core::AI
