/*
 * Reads and writes fields of a referenced Lua table so that errors in metamethods come out as
 * LuaException. The accessors take the state from the reference and return an empty result if it
 * is gone. They then set a stack guard, and PushField lays out table and key for ProtectedGet,
 * which runs the access under lua_pcall. Writes take the same route through SetFieldFromTop and
 * ProtectedSet.
 */
#include "platform/lua/LuaTable.h"

#include "platform/lua/LuaValue.h"
#include "platform/lua/detail/Protect.h"

namespace Lua {

namespace Detail {
namespace {

// Runs inside lua_pcall with the table at index 1 and the key on top, so an error in __index is
// caught there.
int GetTableFn(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}

int SetTableFn(lua_State* L) {
    lua_settable(L, 1);
    return 0;
}

// Stack: ... table key -> ... value (or throws with the stack cut back).
void ProtectedGet(lua_State* L, const std::string& name) {
    // top is the height below the arguments. With table and key at 4 and 5, top is 3; the handler
    // goes to 4, the function to 5, and the arguments move to 6 and 7. The value then lands at 5
    // and moves to 4 when the handler is removed.
    int top = lua_gettop(L) - 2;
    lua_pushcfunction(L, &Traceback);
    lua_insert(L, -3);
    lua_pushcfunction(L, &GetTableFn);
    lua_insert(L, -3);
    if (lua_pcall(L, 2, 1, top + 1) != LUA_OK) {
        // The message is copied before lua_settop discards it. An error value need not be a
        // string, hence the fallback text.
        std::string message = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "error reading a field";
        lua_settop(L, top);
        throw LuaException(name.empty() ? message : name + ": " + message);
    }
    lua_remove(L, top + 1);
}

// Consumes table, key and value, and leaves the stack at top on success and on failure.
void ProtectedSet(lua_State* L, const std::string& name) {
    int top = lua_gettop(L) - 3;
    lua_pushcfunction(L, &Traceback);
    lua_insert(L, -4);
    lua_pushcfunction(L, &SetTableFn);
    lua_insert(L, -4);
    if (lua_pcall(L, 3, 0, top + 1) != LUA_OK) {
        std::string message = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "error writing a field";
        lua_settop(L, top);
        throw LuaException(name.empty() ? message : name + ": " + message);
    }
    lua_remove(L, top + 1);
}

} // namespace

void PushField(lua_State* L, const LuaRef& table, std::string_view key) {
    table.Push(L);
    lua_pushlstring(L, key.data(), key.size());
    ProtectedGet(L, table.Name());
}

void PushField(lua_State* L, const LuaRef& table, int64_t key) {
    table.Push(L);
    lua_pushinteger(L, key);
    ProtectedGet(L, table.Name());
}

void SetFieldFromTop(lua_State* L, const LuaRef& table, std::string_view key) {
    table.Push(L);
    lua_pushlstring(L, key.data(), key.size());
    // The value was pushed first, but lua_settable wants it last.
    lua_rotate(L, -3, -1); // value table key -> table key value
    ProtectedSet(L, table.Name());
}

void SetFieldFromTop(lua_State* L, const LuaRef& table, int64_t key) {
    table.Push(L);
    lua_pushinteger(L, key);
    lua_rotate(L, -3, -1);
    ProtectedSet(L, table.Name());
}

} // namespace Detail

LuaValue LuaTable::operator[](std::string_view key) const {
    lua_State* L = State();
    if (!L)
        return {};
    LuaStackGuard guard(L);
    Detail::PushField(L, *this, key);
    return Stack<LuaValue>::Check(L, -1);
}

LuaValue LuaTable::operator[](int64_t index) const {
    lua_State* L = State();
    if (!L)
        return {};
    LuaStackGuard guard(L);
    Detail::PushField(L, *this, index);
    return Stack<LuaValue>::Check(L, -1);
}

std::unique_ptr<LuaTable> LuaTable::GetTable(std::string_view name) const {
    lua_State* L = State();
    if (!L)
        return nullptr;
    LuaStackGuard guard(L);
    Detail::PushField(L, *this, name);
    if (!lua_istable(L, -1))
        return nullptr;
    // The new reference keeps the table alive after the guard has cut the stack back. Its name
    // extends the parent's, so "Color" inside "UI" is reported as "UI.Color" in later errors.
    auto t = std::make_unique<LuaTable>(LuaRef::FromTop(L));
    t->SetName(Name().empty() ? std::string(name) : Name() + "." + std::string(name));
    return t;
}

std::unique_ptr<LuaFunction> LuaTable::GetLuaFunction(std::string_view name) const {
    lua_State* L = State();
    if (!L)
        return nullptr;
    LuaStackGuard guard(L);
    Detail::PushField(L, *this, name);
    if (!lua_isfunction(L, -1))
        return nullptr;
    auto f = std::make_unique<LuaFunction>(LuaRef::FromTop(L));
    f->SetName(Name().empty() ? std::string(name) : Name() + "." + std::string(name));
    return f;
}

int64_t LuaTable::Length() const {
    lua_State* L = State();
    if (!L)
        return 0;
    LuaStackGuard guard(L);
    Push(L);
    // The raw length runs no metamethod, so unlike the field reads it needs no protected call.
    return static_cast<int64_t>(lua_rawlen(L, -1));
}

} // namespace Lua
