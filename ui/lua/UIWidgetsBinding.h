#pragma once

// The script side of the pager, the skeletal-animation view and the curved title:
// "PageView", "UISpineView" and "CurveTextAnim". Scripts reach a component on an object through the class's
// Get(gameObject) (none when the object has none).

namespace Lua {
class LuaState;
}

struct UIWidgetsBinding {
    static void Bind(Lua::LuaState& state);
};
