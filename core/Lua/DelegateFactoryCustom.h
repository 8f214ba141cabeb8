#pragma once

// The game's delegate registrations, run when a client starts its state. Every
// std::function signature converts without registration, so there is nothing
// to install yet; the hook keeps the place the start-up sequence expects.

namespace Lua {
class LuaState;
}

struct DelegateFactoryCustom {
    static void Register(Lua::LuaState&) {}
};
