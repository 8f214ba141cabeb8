#pragma once

// Delegates between Lua functions and std::function.
//   LuaDelegate<R(A...)>  a callable made from a Lua function; copies share it.
//   Stack<std::function>  a Lua function reads as a LuaDelegate, nil as an empty
//                         function; a native std::function pushes as a callable
//                         userdata, a LuaDelegate as its own Lua function.
//   MulticastDelegate     add/remove/invoke, where delegates made from the same Lua
//                         function are equal.
// A delegate whose state has closed does nothing when called (R{} for results);
// a script error in it throws LuaException like any call native code makes.

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/lua/LuaFunction.h"
#include "platform/lua/detail/Invoke.h"
#include "platform/lua/detail/Protect.h"

namespace Lua {

template <class Sig>
class LuaDelegate;

template <class R, class... A>
class LuaDelegate<R(A...)> {
public:
    explicit LuaDelegate(LuaFunction function) : function_(std::make_shared<LuaFunction>(std::move(function))) {}

    R operator()(A... args) const {
        if (!function_->IsValid()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        if constexpr (std::is_void_v<R>)
            function_->Call(args...);
        else
            return function_->template Invoke<R>(args...);
    }

    const LuaFunction& Function() const { return *function_; }
    bool operator==(const LuaDelegate& other) const { return function_->RawEquals(*other.function_); }

private:
    std::shared_ptr<LuaFunction> function_;
};

namespace Detail {

// A native std::function living in a userdata, callable from Lua.
template <class R, class... A>
struct NativeDelegateBox {
    std::function<R(A...)> fn;

    static const char* MetaName() {
        static const std::string name = std::string("Lua.NativeDelegate.") + typeid(R(A...)).name();
        return name.c_str();
    }
    static int Call(lua_State* L) {
        auto* box = static_cast<NativeDelegateBox*>(luaL_testudata(L, 1, MetaName()));
        int r = 0;
        if (!RunProtected(L, "delegate", [&] {
                if (!box || !box->fn)
                    throw LuaException("native delegate is empty");
                lua_remove(L, 1); // the userdata itself; arguments start at 1
                auto f = box->fn;
                r = CallWith<R, A...>(L, f, std::index_sequence_for<A...>{});
            }))
            return lua_error(L);
        return r;
    }
    static int Gc(lua_State* L) {
        if (auto* box = static_cast<NativeDelegateBox*>(luaL_testudata(L, 1, MetaName())))
            box->~NativeDelegateBox();
        return 0;
    }
    static void Push(lua_State* L, std::function<R(A...)> fn) {
        void* mem = lua_newuserdatauv(L, sizeof(NativeDelegateBox), 0);
        new (mem) NativeDelegateBox{std::move(fn)};
        if (luaL_newmetatable(L, MetaName())) {
            lua_pushcfunction(L, &Call);
            lua_setfield(L, -2, "__call");
            lua_pushcfunction(L, &Gc);
            lua_setfield(L, -2, "__gc");
        }
        lua_setmetatable(L, -2);
    }
};

} // namespace Detail

template <class R, class... A>
struct Stack<std::function<R(A...)>> {
    using Fn = std::function<R(A...)>;
    using Box = Detail::NativeDelegateBox<R, A...>;
    static void Push(lua_State* L, const Fn& fn) {
        if (!fn)
            lua_pushnil(L);
        else if (auto* d = fn.template target<LuaDelegate<R(A...)>>())
            d->Function().Push(L);
        else
            Box::Push(L, fn);
    }
    static bool Is(lua_State* L, int idx) {
        return lua_isnoneornil(L, idx) || lua_isfunction(L, idx) || luaL_testudata(L, idx, Box::MetaName());
    }
    static Fn Check(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx))
            return Fn();
        if (auto* box = static_cast<Box*>(luaL_testudata(L, idx, Box::MetaName())))
            return box->fn;
        if (!lua_isfunction(L, idx))
            throw LuaArgError(idx, Detail::Expected(L, idx, "function"));
        return Fn(LuaDelegate<R(A...)>(LuaFunction(LuaRef::FromIndex(L, idx))));
    }
    static std::optional<Fn> To(lua_State* L, int idx) {
        if (!Is(L, idx))
            return std::nullopt;
        return Check(L, idx);
    }
};

// An event with many handlers, invoked in the order they were added.
template <class Sig>
class MulticastDelegate;

template <class... A>
class MulticastDelegate<void(A...)> {
public:
    using Fn = std::function<void(A...)>;

    // Returns a token for removing a native handler (which has no equality).
    uint64_t Add(Fn fn) {
        if (!fn)
            return 0;
        entries_.push_back({std::move(fn), ++lastToken_});
        return lastToken_;
    }
    // Removes the last handler equal to fn (same Lua function); false when none is.
    bool Remove(const Fn& fn) {
        auto* d = fn ? fn.template target<LuaDelegate<void(A...)>>() : nullptr;
        if (!d)
            return false;
        for (size_t i = entries_.size(); i-- > 0;) {
            auto* e = entries_[i].fn.template target<LuaDelegate<void(A...)>>();
            if (e && *e == *d) {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    bool Remove(uint64_t token) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].token == token) {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    }
    // Calls a snapshot of the handlers, so handlers may add or remove others.
    void Invoke(A... args) const {
        auto snapshot = entries_;
        for (const auto& e : snapshot)
            e.fn(args...);
    }
    size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Fn fn;
        uint64_t token;
    };
    std::vector<Entry> entries_;
    uint64_t lastToken_ = 0;
};

} // namespace Lua
