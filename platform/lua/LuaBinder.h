#pragma once

// Hooks for the game's generated binding tables: the base-class bindings run
// first so that class tables of bases exist before the classes that derive from them.

#include <functional>

namespace Lua {

class LuaState;

class LuaBinder {
public:
    static inline std::function<void(LuaState&)> BindBaseAction;
    static inline std::function<void(LuaState&)> BindAction;

    static void Bind(LuaState& state) {
        if (BindBaseAction)
            BindBaseAction(state);
        if (BindAction)
            BindAction(state);
    }
};

} // namespace Lua
