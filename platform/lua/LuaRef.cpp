/*
 * Keeps a Lua value alive through a registry slot and reaches its state through a weak handle.
 * FromTop takes slots and Dispose gives them back, and both adjust liveRefs, so the count matches
 * the slots held. Copying goes through FromTop for a new slot, while moving hands over the
 * existing one.
 */
#include "platform/lua/LuaRef.h"

#include <cassert>

#include "platform/lua/LuaState.h"

namespace Lua {

LuaRef LuaRef::FromTop(lua_State* L) {
    LuaRef r;
    LuaState* owner = LuaState::Get(L);
    assert(owner && "LuaRef::FromTop: lua_State does not belong to a LuaState");
    // luaL_ref would return LUA_REFNIL for nil, which differs from LUA_NOREF, so State() would
    // treat the reference as holding a value. Nil therefore becomes an empty reference.
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        return r;
    }
    r.state_ = owner->Handle();
    r.ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
    owner->Handle()->liveRefs++;
    return r;
}

LuaRef LuaRef::FromIndex(lua_State* L, int idx) {
    lua_pushvalue(L, idx);
    return FromTop(L);
}

LuaRef::LuaRef(const LuaRef& other) : name_(other.name_) {
    if (lua_State* L = other.State()) {
        other.Push(L);
        *this = FromTop(L);
        // The reference from FromTop has no name, so the move assignment has just cleared name_.
        name_ = other.name_;
    }
}

LuaRef& LuaRef::operator=(const LuaRef& other) {
    if (this != &other) {
        LuaRef copy(other);
        *this = std::move(copy);
    }
    return *this;
}

LuaRef::LuaRef(LuaRef&& other) noexcept
    : state_(std::move(other.state_)), ref_(other.ref_), name_(std::move(other.name_)) {
    // Moving an int leaves the source unchanged; without this reset both destructors would release
    // the same slot.
    other.ref_ = LUA_NOREF;
    other.state_.reset();
}

LuaRef& LuaRef::operator=(LuaRef&& other) noexcept {
    if (this != &other) {
        // The old slot must be released before ref_ and state_ are overwritten, or it would stay
        // taken.
        Dispose();
        state_ = std::move(other.state_);
        ref_ = other.ref_;
        name_ = std::move(other.name_);
        other.ref_ = LUA_NOREF;
        other.state_.reset();
    }
    return *this;
}

LuaRef::~LuaRef() {
    Dispose();
}

void LuaRef::Dispose() {
    if (ref_ != LUA_NOREF) {
        if (auto handle = state_.lock(); handle && handle->L) {
            luaL_unref(handle->L, LUA_REGISTRYINDEX, ref_);
            handle->liveRefs--;
        }
    }
    ref_ = LUA_NOREF;
    state_.reset();
}

lua_State* LuaRef::State() const {
    if (ref_ == LUA_NOREF)
        return nullptr;
    auto handle = state_.lock();
    return handle ? handle->L : nullptr;
}

bool LuaRef::IsValid() const {
    return State() != nullptr;
}

void LuaRef::Push(lua_State* L) const {
    lua_State* own = State();
    if (!own) {
        lua_pushnil(L);
        return;
    }
    assert(LuaState::Get(L) == LuaState::Get(own) && "LuaRef pushed into another Lua state");
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
}

int LuaRef::Type() const {
    lua_State* L = State();
    if (!L)
        return LUA_TNONE;
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    int t = lua_type(L, -1);
    lua_pop(L, 1);
    return t;
}

bool LuaRef::RawEquals(const LuaRef& other) const {
    lua_State* L = State();
    // Two empty references compare unequal, since neither has a state.
    if (!L || L != other.State())
        return false;
    Push(L);
    other.Push(L);
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

} // namespace Lua
