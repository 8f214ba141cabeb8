#include "platform/lua/LuaLooper.h"

#include "platform/lua/LuaState.h"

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
    lua_pushglobaltable(L);
    lua_pushstring(L, kUpdateFunction);
    lua_rawget(L, -2); // raw: a strict-globals metatable must not turn a missing entry into an error
    if (!lua_isfunction(L, -1))
        return;
    LuaFunction update(LuaRef::FromTop(L));
    update.SetName(kUpdateFunction);
    try {
        update.Call(deltaTime, unscaledDeltaTime);
    } catch (const LuaException& e) {
        LuaState::ReportError(e.what());
    }
}

} // namespace Lua
