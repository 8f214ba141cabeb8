/*
 * Looks up one global script function on each Update and calls it under a traceback handler,
 * reporting a failure instead of throwing it. The state is held weakly, so Update does nothing
 * once the handle is gone or its L is null.
 */
#include "platform/lua/LuaLooper.h"

#include "platform/lua/LuaState.h"
#include "platform/lua/detail/Protect.h"

namespace Lua {

LuaLooper::LuaLooper(LuaState& state) : state_(state.Handle()) {}

void LuaLooper::Update(float deltaTime, float unscaledDeltaTime) {
    if (!EnableInterUpdate)
        return;
    auto handle = state_.lock();
    if (!handle || !handle->L)
        return;
    lua_State* L = handle->L;
    LuaStackGuard guard(L);
    lua_pushcfunction(L, &Detail::Traceback);
    int handler = lua_gettop(L);
    lua_pushglobaltable(L);
    lua_pushstring(L, kUpdateFunction);
    lua_rawget(L, -2); // raw: a strict-globals metatable must not turn a missing entry into an error
    // Dropping the globals table leaves the function directly above the handler, where the two
    // arguments follow it.
    lua_remove(L, -2);
    if (!lua_isfunction(L, -1))
        return;
    lua_pushnumber(L, deltaTime);
    lua_pushnumber(L, unscaledDeltaTime);
    if (lua_pcall(L, 2, 0, handler) != LUA_OK) {
        std::string error = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "script error";
        lua_settop(L, guard.Top());
        LuaState::ReportError(std::string(kUpdateFunction) + ": " + error);
    }
}

} // namespace Lua
