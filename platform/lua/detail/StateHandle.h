#pragma once

// The shared part of a LuaState that references hold weakly. While the state is
// open, L is set; when it closes, L becomes null first (so references released
// during lua_close do not touch the dying registry) and then the handle goes away.

#include <lua.hpp>

namespace Lua {
class LuaState;
}

namespace Lua::Detail {

struct StateHandle {
    lua_State* L = nullptr;
    LuaState* owner = nullptr;
    // Registry references held by LuaRef objects; tests check it returns to its start.
    int liveRefs = 0;
};

} // namespace Lua::Detail
