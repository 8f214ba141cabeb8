#pragma once

// RAII stack guard for code that talks to a lua_State from C++. On scope exit the
// stack top is put back to where it was (after an early return or a C++
// exception), so callers never see a half-pushed stack. Bindings that return values
// to Lua use Release() to keep their results.

#include <lua.hpp>

namespace Lua {

class LuaStackGuard {
public:
    explicit LuaStackGuard(lua_State* L) : L_(L), top_(L ? lua_gettop(L) : 0) {}
    ~LuaStackGuard() {
        if (L_)
            lua_settop(L_, top_);
    }
    LuaStackGuard(const LuaStackGuard&) = delete;
    LuaStackGuard& operator=(const LuaStackGuard&) = delete;

    int Top() const { return top_; }
    void Release() { L_ = nullptr; }

private:
    lua_State* L_;
    int top_;
};

} // namespace Lua
