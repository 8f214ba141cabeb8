#pragma once

namespace Lua {
class LuaState;
}

// Scripts' view of the shot helpers: "GameShotUtils" (every operation, the two tap
// positions and the seven handlers), "LayerHelper" and "PublicFunction" (the root and
// ball-position helpers).
struct GameShotUtilsBinding {
    static void Bind(Lua::LuaState& state);
};
