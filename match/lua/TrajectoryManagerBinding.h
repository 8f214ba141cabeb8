#pragma once

// Script binding of the guide-line drawer TrajectoryManager: its run hooks, the drawing
// calls and the per-run state the scripts read and write (the per-ball lists keep one
// entry per ball: a list of another length is refused).

namespace Lua {
class LuaState;
}

struct TrajectoryManagerBinding {
    static void Bind(Lua::LuaState& state);
};
