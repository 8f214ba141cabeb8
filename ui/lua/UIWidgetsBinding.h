#pragma once

// The script side of the pager, the skeletal-animation view, the curved title, the timeline
// player and the debug lines: "PageView", "UISpineView", "CurveTextAnim", "UITimelinePlayer"
// and "ReviewLineRender". Scripts reach a component on an object through the class's
// Get(gameObject) (none when the object has none).

namespace Lua {
class LuaState;
}

struct UIWidgetsBinding {
    static void Bind(Lua::LuaState& state);
};
