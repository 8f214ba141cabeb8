#pragma once

// A registry reference to one Lua value, linked weakly to its state. The reference
// is released when the object is disposed or destroyed; once the state is closed
// the reference is invalid and every use of it does nothing. Copies reference the
// same Lua value (each copy owns its own registry slot).

#include <memory>
#include <string>

#include <lua.hpp>

#include "platform/lua/detail/StateHandle.h"

namespace Lua {

class LuaRef {
public:
    LuaRef() = default;
    // Takes the value at the top of L's stack (popping it) into a new reference.
    static LuaRef FromTop(lua_State* L);
    // A reference to the value at idx; the stack is unchanged.
    static LuaRef FromIndex(lua_State* L, int idx);

    LuaRef(const LuaRef& other);
    LuaRef& operator=(const LuaRef& other);
    LuaRef(LuaRef&& other) noexcept;
    LuaRef& operator=(LuaRef&& other) noexcept;
    ~LuaRef();

    // Releases the registry slot; idempotent.
    void Dispose();
    // True while the state is open and the reference holds a value.
    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }

    // The state's lua_State while it is open, else null.
    lua_State* State() const;
    // Pushes the value (nil when invalid). L must belong to the same state.
    void Push(lua_State* L) const;
    // The Lua type of the value (LUA_TNONE when invalid).
    int Type() const;
    // Same Lua value (raw equality) in the same open state.
    bool RawEquals(const LuaRef& other) const;

    // Dotted path or description used in messages ("GameLogicManager.OnAwake").
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

protected:
    std::weak_ptr<Detail::StateHandle> state_;
    int ref_ = LUA_NOREF;
    std::string name_;
};

} // namespace Lua
