/*
 * Implements number formatting and the Stack conversions for text, references and LuaValue.
 * Reference kinds are read through LuaRef::FromIndex, which leaves the stack as it was. Check
 * throws LuaArgError on a type it cannot take, where To gives nullopt instead.
 */
#include "platform/lua/LuaStack.h"

#include <charconv>
#include <cmath>

#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaTable.h"
#include "platform/lua/LuaValue.h"

namespace Lua {

std::string FormatNumber(double v) {
    // Integral values as plain digits (5.0 gives "5", 1e15 gives all its digits), so
    // an integer parse of the text succeeds; others in the shortest form that reads
    // back to the same double.
    if (std::floor(v) == v && v >= -9223372036854775808.0 && v < 9223372036854775808.0)
        return std::to_string(static_cast<long long>(v));
    // Reached by fractions, infinities, NaN and values outside the long long range, such as 1e300.
    // The shortest form of a double needs at most 24 characters, so the buffer cannot run out and
    // the error code needs no test.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string NumberToText(lua_State* L, int idx) {
    // Integers skip the conversion to double, which would lose digits above 2^53: 9007199254740993
    // would come out ending in 2.
    if (lua_isinteger(L, idx))
        return std::to_string(lua_tointeger(L, idx));
    return FormatNumber(lua_tonumber(L, idx));
}

namespace Detail {
std::string Expected(lua_State* L, int idx, const char* what) {
    return std::string(what) + " expected, got " + TypeNameAt(L, idx);
}
} // namespace Detail

std::optional<std::string> Stack<std::string>::To(lua_State* L, int idx) {
    int t = lua_type(L, idx);
    // The type is tested first because lua_tolstring turns a number into a string in place on the
    // stack, which would confuse a lua_next traversal if the value were a key. Numbers go through
    // NumberToText, which leaves the slot alone.
    if (t == LUA_TSTRING) {
        size_t n = 0;
        const char* s = lua_tolstring(L, idx, &n);
        return std::string(s, n);
    }
    if (t == LUA_TNUMBER)
        return NumberToText(L, idx);
    return std::nullopt;
}

std::string Stack<std::string>::Check(lua_State* L, int idx) {
    auto v = To(L, idx);
    if (!v)
        throw LuaArgError(idx, Detail::Expected(L, idx, "string"));
    return *v;
}

void Stack<LuaRef>::Push(lua_State* L, const LuaRef& v) {
    v.Push(L);
}
LuaRef Stack<LuaRef>::Check(lua_State* L, int idx) {
    return LuaRef::FromIndex(L, idx);
}
std::optional<LuaRef> Stack<LuaRef>::To(lua_State* L, int idx) {
    return LuaRef::FromIndex(L, idx);
}

void Stack<LuaTable>::Push(lua_State* L, const LuaTable& v) {
    v.Push(L);
}
LuaTable Stack<LuaTable>::Check(lua_State* L, int idx) {
    // A nil or absent argument reads as an empty reference here, while To reports nullopt for the
    // same input.
    if (lua_isnoneornil(L, idx))
        return LuaTable();
    if (!lua_istable(L, idx))
        throw LuaArgError(idx, Detail::Expected(L, idx, "table"));
    return LuaTable(LuaRef::FromIndex(L, idx));
}
std::optional<LuaTable> Stack<LuaTable>::To(lua_State* L, int idx) {
    if (!lua_istable(L, idx))
        return std::nullopt;
    return LuaTable(LuaRef::FromIndex(L, idx));
}

void Stack<LuaFunction>::Push(lua_State* L, const LuaFunction& v) {
    v.Push(L);
}
LuaFunction Stack<LuaFunction>::Check(lua_State* L, int idx) {
    // As with tables, nil gives an empty LuaFunction, whose calls do nothing.
    if (lua_isnoneornil(L, idx))
        return LuaFunction();
    if (!lua_isfunction(L, idx))
        throw LuaArgError(idx, Detail::Expected(L, idx, "function"));
    return LuaFunction(LuaRef::FromIndex(L, idx));
}
std::optional<LuaFunction> Stack<LuaFunction>::To(lua_State* L, int idx) {
    if (!lua_isfunction(L, idx))
        return std::nullopt;
    return LuaFunction(LuaRef::FromIndex(L, idx));
}

void Stack<LuaValue>::Push(lua_State* L, const LuaValue& v) {
    std::visit(
        [L](const auto& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>)
                lua_pushnil(L);
            else if constexpr (std::is_same_v<X, LuaRef> || std::is_same_v<X, LuaTable> ||
                               std::is_same_v<X, LuaFunction>)
                x.Push(L);
            else
                Lua::Push(L, x);
        },
        v.value);
}

LuaValue Stack<LuaValue>::Check(lua_State* L, int idx) {
    LuaValue out;
    // lua_type reports the actual type without coercion, so the string "5" stays a string.
    switch (lua_type(L, idx)) {
    case LUA_TNONE:
    case LUA_TNIL:
        break;
    case LUA_TBOOLEAN:
        out.value = lua_toboolean(L, idx) != 0;
        break;
    case LUA_TNUMBER:
        // The Lua subtype is kept: 5 is stored as int64_t and 5.0 as double, so pushing the value
        // back gives the same subtype.
        if (lua_isinteger(L, idx))
            out.value = static_cast<int64_t>(lua_tointeger(L, idx));
        else
            out.value = static_cast<double>(lua_tonumber(L, idx));
        break;
    case LUA_TSTRING: {
        size_t n = 0;
        const char* s = lua_tolstring(L, idx, &n);
        out.value = std::string(s, n);
        break;
    }
    case LUA_TTABLE:
        out.value = LuaTable(LuaRef::FromIndex(L, idx));
        break;
    case LUA_TFUNCTION:
        out.value = LuaFunction(LuaRef::FromIndex(L, idx));
        break;
    default:
        // Userdata and threads have no alternative of their own and are held as a plain LuaRef.
        out.value = LuaRef::FromIndex(L, idx);
        break;
    }
    return out;
}

std::optional<LuaValue> Stack<LuaValue>::To(lua_State* L, int idx) {
    // Check has a branch for each Lua type, so the optional is always filled, even for nil.
    return Check(L, idx);
}

} // namespace Lua
