#pragma once

// A reference to a Lua table. Reads and writes go through the table's metamethods
// and run protected, so a failing __index surfaces as LuaException; Raw reads do
// not use metamethods. A table whose state has closed reads as empty.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lua/LuaFunction.h"

namespace Lua {

struct LuaValue;

namespace Detail {
// Push t[key] (protected). Throws LuaException on an error inside a metamethod.
void PushField(lua_State* L, const LuaRef& table, std::string_view key);
void PushField(lua_State* L, const LuaRef& table, int64_t key);
// t[key] = value at the top of the stack (popped), protected.
void SetFieldFromTop(lua_State* L, const LuaRef& table, std::string_view key);
void SetFieldFromTop(lua_State* L, const LuaRef& table, int64_t key);
} // namespace Detail

class LuaTable : public LuaRef {
public:
    LuaTable() = default;
    explicit LuaTable(LuaRef ref) : LuaRef(std::move(ref)) {}

    // table[key] as T; throws LuaException naming the key when it does not convert.
    template <class T, class K>
    T Get(const K& key) const {
        lua_State* L = State();
        if (!L)
            return T{};
        LuaStackGuard guard(L);
        Detail::PushField(L, *this, key);
        try {
            return Stack<T>::Check(L, -1);
        } catch (const LuaArgError& e) {
            throw LuaException("field '" + KeyText(key) + "' of '" + Name() + "': " + e.what());
        }
    }

    // The reference is a handle: writing through it does not change the reference.
    template <class K, class T>
    void Set(const K& key, const T& value) const {
        lua_State* L = State();
        if (!L)
            return;
        LuaStackGuard guard(L);
        Lua::Push(L, value);
        Detail::SetFieldFromTop(L, *this, key);
    }

    // Indexers: the value of any type, nil when missing.
    LuaValue operator[](std::string_view key) const;
    LuaValue operator[](int64_t index) const;

    // Nested table or function by field name; null when the field is not one.
    std::unique_ptr<LuaTable> GetTable(std::string_view name) const;
    std::unique_ptr<LuaFunction> GetLuaFunction(std::string_view name) const;

    // Border of the sequence part (#t without __len).
    int64_t Length() const;
    template <class T>
    T RawGetIndex(int64_t index) const {
        lua_State* L = State();
        if (!L)
            return T{};
        LuaStackGuard guard(L);
        Push(L);
        lua_rawgeti(L, -1, index);
        try {
            return Stack<T>::Check(L, -1);
        } catch (const LuaArgError& e) {
            throw LuaException("element " + std::to_string(index) + " of '" + Name() + "': " + e.what());
        }
    }

    // Calls the function stored in field name (no self). Returns false without
    // calling when the field holds no function; script errors throw LuaException.
    template <class... A>
    bool Call(std::string_view name, const A&... args) const {
        auto f = GetLuaFunction(name);
        if (!f)
            return false;
        f->Call(args...);
        return true;
    }

private:
    static std::string KeyText(std::string_view k) { return std::string(k); }
    static std::string KeyText(int64_t k) { return std::to_string(k); }
    static std::string KeyText(const char* k) { return k; }
    static std::string KeyText(const std::string& k) { return k; }
};

} // namespace Lua
