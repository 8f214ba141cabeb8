#pragma once

// The script side of the pager, the skeletal-animation view, the curved title and
// the timeline player: "PageView", "UISpineView", "CurveTextAnim",
// "UITimelinePlayer" and "TimeUtils". Scripts reach a component on an object
// through the class's Get(gameObject) (none when the object has none).

namespace Lua {
class LuaState;
}

struct UIWidgetsBinding {
    static void Bind(Lua::LuaState& state);
};
