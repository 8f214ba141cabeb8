#pragma once

// The event bindings' script side: "UIEventManager", "UIDragManager" and
// "UIOnPressEvent" with the pointer event data they hand to script functions.

namespace Lua {
class LuaState;
}

struct UIEventBinding {
    static void Bind(Lua::LuaState& state);
};
