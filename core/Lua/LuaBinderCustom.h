#pragma once

// The game's binding tables. BindBase registers the engine classes, Bind the
// game's classes: those of this folder and those the higher layers add with
// AddBinder at start-up (physics, rules, match...), in the order they were added.

#include <functional>

namespace Lua {
class LuaState;
}

struct LuaBinderCustom {
    using Binder = std::function<void(Lua::LuaState&)>;

    static void BindBase(Lua::LuaState& state);
    static void Bind(Lua::LuaState& state);
    static void AddBinder(Binder binder);
    static void ClearBinders();
};
