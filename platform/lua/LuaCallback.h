#pragma once

// A script function held as a std::function. Native classes take std::function and
// know nothing of Lua; a binding wraps the script's function with ToCallback when the
// script hands it over, and FromCallback hands the same function back when the script
// reads it (a native callback reads as nil). With this header included, a binding's
// Field, Property and Method take and give std::function<void(...)> values this way.

#include <functional>
#include <optional>
#include <utility>

#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaStack.h"

namespace Lua {

template <class... A>
struct LuaCallback {
    LuaFunction function;
    void operator()(A... args) const { function.Call(args...); }
};

// An empty (or nil) script function gives an empty callback.
template <class... A>
std::function<void(A...)> ToCallback(LuaFunction function) {
    if (!function)
        return {};
    return LuaCallback<A...>{std::move(function)};
}

template <class... A>
LuaFunction FromCallback(const std::function<void(A...)>& callback) {
    const auto* held = callback.template target<LuaCallback<A...>>();
    return held ? held->function : LuaFunction{};
}

template <class... A>
struct Stack<std::function<void(A...)>> {
    static void Push(lua_State* L, const std::function<void(A...)>& v) { Stack<LuaFunction>::Push(L, FromCallback(v)); }
    static std::function<void(A...)> Check(lua_State* L, int idx) {
        return ToCallback<A...>(Stack<LuaFunction>::Check(L, idx));
    }
    static std::optional<std::function<void(A...)>> To(lua_State* L, int idx) {
        std::optional<LuaFunction> f = Stack<LuaFunction>::To(L, idx);
        if (!f)
            return std::nullopt;
        return ToCallback<A...>(std::move(*f));
    }
};

} // namespace Lua
