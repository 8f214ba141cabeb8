#pragma once

// Script binding of the shot logs: PhyLogHelper (every member, the two lists read as
// copies) and the log records PhyLogListInfo, PhyLogInfo, PhyLogBallInfo.

namespace Lua {
class LuaState;
}

struct PhyLogHelperBinding {
    static void Bind(Lua::LuaState& state);
};
