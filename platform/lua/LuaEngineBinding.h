#pragma once

// Script bindings of the engine classes the scripts and the host use: Engine.Object,
// Engine.GameObject, Engine.Component and the engine log Engine.Debug.

namespace Lua {

class LuaState;

struct LuaEngineBinding {
    static void Bind(LuaState& state);
};

} // namespace Lua
