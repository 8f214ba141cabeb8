#pragma once

namespace Lua {
class LuaState;
}

namespace Voru::Core::AI {

// Script exposure of the opponent: the player's skill and turn fields and its
// operations, the best-shot record, the parameter rows and tables, and the debug
// buffers, under their dotted names ("Voru.Core.AI.AIBase"). The players are owned by
// the match; a script's reference to one is watched through its liveness token.
struct AIBindings {
    static void Register(Lua::LuaState& state);
};

} // namespace Voru::Core::AI
