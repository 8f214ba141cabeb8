#pragma once

// Making native callbacks from Lua functions. Every std::function signature
// converts through the templates of LuaDelegate.h; RegisterAction is the game's
// hook (its generated delegate table), run once when a client starts its state.

#include <functional>

#include "platform/lua/LuaDelegate.h"

namespace Lua {

class LuaState;

class DelegateFactory {
public:
    static inline std::function<void(LuaState&)> RegisterAction;

    static void Register(LuaState& state) {
        if (RegisterAction)
            RegisterAction(state);
    }

    template <class Sig>
    static std::function<Sig> Create(const LuaFunction& function) {
        if (!function.IsValid())
            return {};
        return std::function<Sig>(LuaDelegate<Sig>(function));
    }
};

} // namespace Lua
