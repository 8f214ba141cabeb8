#pragma once

// Script binding of the game's resource facade "ResourcesManager" (every member it
// has, static) and of the typed loader "Velmo.Resources.ResourceLoader" (every load,
// the eleven switches, the scene utilities). Asynchronous loads give a task object
// (IsCompleted, Result, OnCompleted(fn)); callbacks are script functions or nil.

namespace Lua {
class LuaState;
}

struct ResourcesBinding {
    static void Bind(Lua::LuaState& state);
};
