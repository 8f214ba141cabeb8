#pragma once

// Running C++ inside a lua_CFunction. lua_error leaves by longjmp, which skips C++
// destructors, so no object with a destructor may be alive in a frame that a Lua
// error passes. RunProtected runs the C++ work, catches every exception, and
// leaves the message on the Lua stack; the caller raises it with lua_error from a
// frame that holds only trivial values:
//
//     int r = 0;
//     if (!RunProtected(L, "Physics.setSeed", [&] { r = Body(L); }))
//         return lua_error(L);
//     return r;

#include <cstdio>
#include <exception>

#include <lua.hpp>

#include "platform/lua/LuaException.h"

namespace Lua::Detail {

template <class F>
bool RunProtected(lua_State* L, const char* functionName, F&& work) noexcept {
    char message[2048];
    bool failed = false;
    try {
        work();
    } catch (const LuaArgError& e) {
        std::snprintf(message, sizeof message, "bad argument #%d to '%s' (%s)", e.Index(),
                      functionName ? functionName : "?", e.what());
        failed = true;
    } catch (const std::exception& e) {
        if (functionName)
            std::snprintf(message, sizeof message, "%s: %s", functionName, e.what());
        else
            std::snprintf(message, sizeof message, "%s", e.what());
        failed = true;
    } catch (...) {
        std::snprintf(message, sizeof message, "%s: unknown C++ exception", functionName ? functionName : "?");
        failed = true;
    }
    if (failed) {
        lua_pushstring(L, message);
        return false;
    }
    return true;
}

// Message handler for lua_pcall: the error text with a stack traceback.
int Traceback(lua_State* L);

} // namespace Lua::Detail
