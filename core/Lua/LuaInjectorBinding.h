#pragma once

// Script binding of LuaInjector: injector:Inject(table), injector:GetObject(name).

namespace Lua {
class LuaState;
}

struct LuaInjectorBinding {
    static void Bind(Lua::LuaState& state);
};
