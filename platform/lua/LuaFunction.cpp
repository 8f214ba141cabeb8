/*
 * Runs Lua functions through lua_pcall with a traceback handler placed just below the function.
 * The one-shot calls in the header and the stepwise sequence share BeginCall and FinishCall. In
 * the stepwise form BeginPCall records the stack top, PCall leaves its results on the stack for
 * reading, and EndPCall cuts back to the recorded top.
 */
#include "platform/lua/LuaFunction.h"

#include "platform/lua/detail/Protect.h"

namespace Lua {

namespace Detail {

int BeginCall(lua_State* L, const LuaRef& function) {
    lua_pushcfunction(L, &Traceback);
    int handler = lua_gettop(L);
    function.Push(L);
    return handler;
}

void FinishCall(lua_State* L, int handlerIndex, int nresults, const std::string& name) {
    // Whatever lies above the handler, except the function itself, is an argument: handler at 5
    // and top at 8 gives nargs 2.
    int nargs = lua_gettop(L) - handlerIndex - 1;
    int status = lua_pcall(L, nargs, nresults, handlerIndex);
    if (status != LUA_OK) {
        std::string message = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "error object is not a string";
        lua_settop(L, handlerIndex - 1);
        if (!name.empty() && message.find(name) == std::string::npos)
            message = name + ": " + message;
        throw LuaException(message);
    }
    lua_remove(L, handlerIndex);
}

} // namespace Detail

void LuaFunction::BeginPCall() {
    EndPCall();
    lua_State* L = State();
    if (!L)
        return;
    callL_ = L;
    beginTop_ = lua_gettop(L);
    handler_ = Detail::BeginCall(L, *this);
    resultIndex_ = 0;
}

void LuaFunction::PCall() {
    if (!callL_)
        return;
    lua_State* L = callL_;
    try {
        Detail::FinishCall(L, handler_, LUA_MULTRET, Name());
    } catch (...) {
        callL_ = nullptr;
        lua_settop(L, beginTop_);
        throw;
    }
    resultIndex_ = handler_;
}

void LuaFunction::EndPCall() {
    if (callL_ && State() == callL_)
        lua_settop(callL_, beginTop_);
    callL_ = nullptr;
}

} // namespace Lua
