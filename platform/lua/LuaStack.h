#pragma once

// Conversions between C++ values and the Lua stack, one Stack<T> per kind:
//   Push(L, v)      pushes v;
//   Is(L, idx)      the value at idx can be read as T (overload resolution);
//   Check(L, idx)   reads T or throws LuaArgError (bindings turn it into a Lua error);
//   To(L, idx)      reads T or gives nothing: std::optional<T>, or null for pointers.
// Kinds: nil, bool, integers (64-bit, range-checked), floats, UTF-8 text, byte
// arrays (std::vector<uint8_t> as Lua strings), enums as integers, Engine vectors
// as tables {x, y, z, w}, lists (std::vector<T>, std::array), std::optional,
// table/function/any-value references, std::function delegates (LuaDelegate.h)
// and registered native classes (by pointer: a native-owned object, watched; by
// std::shared_ptr or by value: kept alive by the script side). Every access checks
// that the object still lives (detail/Objects.h): a destroyed one reads as nil here.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <lua.hpp>

#include "platform/engine/Object.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/detail/Objects.h"
#include "platform/math/Math.h"

namespace Lua {

class LuaRef;
class LuaTable;
class LuaFunction;
struct LuaValue;

template <class T>
struct Stack;

// Text of a number under the tolerant readers' rule: integers as digits, integral
// floats without ".0" (10/2 reads "5", so an integer parse of it succeeds), other
// floats in the shortest form that reads back to the same double.
std::string NumberToText(lua_State* L, int idx);
std::string FormatNumber(double v);

namespace Detail {
std::string Expected(lua_State* L, int idx, const char* what);
} // namespace Detail

template <class T>
void Push(lua_State* L, T&& v) {
    Stack<std::remove_cvref_t<T>>::Push(L, std::forward<T>(v));
}
inline void Push(lua_State* L, const char* s) {
    if (s)
        lua_pushstring(L, s);
    else
        lua_pushnil(L);
}
template <class T>
bool Is(lua_State* L, int idx) {
    return Stack<T>::Is(L, idx);
}
template <class T>
T Check(lua_State* L, int idx) {
    return Stack<T>::Check(L, idx);
}
template <class T>
auto To(lua_State* L, int idx) {
    return Stack<T>::To(L, idx);
}

template <>
struct Stack<std::nullptr_t> {
    static void Push(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
    static bool Is(lua_State* L, int idx) { return lua_isnoneornil(L, idx); }
};

template <>
struct Stack<bool> {
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v ? 1 : 0); }
    static bool Is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TBOOLEAN; }
    // nil reads as false, like an unset flag; anything else must be a boolean.
    static bool Check(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx))
            return false;
        if (!Is(L, idx))
            throw LuaArgError(idx, Detail::Expected(L, idx, "boolean"));
        return lua_toboolean(L, idx) != 0;
    }
    static std::optional<bool> To(lua_State* L, int idx) {
        return Is(L, idx) ? std::optional<bool>(lua_toboolean(L, idx) != 0) : std::nullopt;
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Stack<T> {
    static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
    // Overloads pick integer parameters for Lua integers only, so f(1.0) takes a
    // float overload; a single overload still reads 5.0 (or "5") as 5 through Check.
    static bool Is(lua_State* L, int idx) { return lua_isinteger(L, idx) != 0; }
    static std::optional<T> To(lua_State* L, int idx) {
        int ok = 0;
        lua_Integer v = lua_tointegerx(L, idx, &ok);
        if (!ok || !InRange(v))
            return std::nullopt;
        return static_cast<T>(v);
    }
    static T Check(lua_State* L, int idx) {
        int ok = 0;
        lua_Integer v = lua_tointegerx(L, idx, &ok);
        if (!ok) {
            if (lua_type(L, idx) == LUA_TNUMBER)
                throw LuaArgError(idx, "number has no integer representation");
            throw LuaArgError(idx, Detail::Expected(L, idx, "integer"));
        }
        if (!InRange(v))
            throw LuaArgError(idx, "integer " + std::to_string(v) + " out of range");
        return static_cast<T>(v);
    }
    static bool InRange(lua_Integer v) {
        if constexpr (sizeof(T) >= sizeof(lua_Integer)) {
            if constexpr (std::is_unsigned_v<T>)
                return v >= 0;
            return true;
        } else {
            return v >= static_cast<lua_Integer>(std::numeric_limits<T>::min()) &&
                   v <= static_cast<lua_Integer>(std::numeric_limits<T>::max());
        }
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct Stack<T> {
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static bool Is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TNUMBER; }
    static std::optional<T> To(lua_State* L, int idx) {
        int ok = 0;
        lua_Number v = lua_tonumberx(L, idx, &ok);
        return ok ? std::optional<T>(static_cast<T>(v)) : std::nullopt;
    }
    static T Check(lua_State* L, int idx) {
        int ok = 0;
        lua_Number v = lua_tonumberx(L, idx, &ok);
        if (!ok)
            throw LuaArgError(idx, Detail::Expected(L, idx, "number"));
        return static_cast<T>(v);
    }
};

template <class T>
requires std::is_enum_v<T>
struct Stack<T> {
    using U = std::underlying_type_t<T>;
    static void Push(lua_State* L, T v) { Stack<U>::Push(L, static_cast<U>(v)); }
    static bool Is(lua_State* L, int idx) { return Stack<U>::Is(L, idx); }
    static std::optional<T> To(lua_State* L, int idx) {
        auto v = Stack<U>::To(L, idx);
        return v ? std::optional<T>(static_cast<T>(*v)) : std::nullopt;
    }
    static T Check(lua_State* L, int idx) { return static_cast<T>(Stack<U>::Check(L, idx)); }
};

template <>
struct Stack<std::string> {
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
    static bool Is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TSTRING; }
    static std::optional<std::string> To(lua_State* L, int idx);
    static std::string Check(lua_State* L, int idx);
};

// Views into a Lua string: valid while the string is on the stack (a binding's
// arguments stay there for the whole call). Strings only, no number text.
template <>
struct Stack<std::string_view> {
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
    static bool Is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TSTRING; }
    static std::optional<std::string_view> To(lua_State* L, int idx) {
        if (!Is(L, idx))
            return std::nullopt;
        size_t n = 0;
        const char* s = lua_tolstring(L, idx, &n);
        return std::string_view(s, n);
    }
    static std::string_view Check(lua_State* L, int idx) {
        auto v = To(L, idx);
        if (!v)
            throw LuaArgError(idx, Detail::Expected(L, idx, "string"));
        return *v;
    }
};

template <>
struct Stack<const char*> {
    static void Push(lua_State* L, const char* v) { Lua::Push(L, v); }
    static bool Is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TSTRING || lua_isnoneornil(L, idx); }
    // nil reads as a null pointer.
    static const char* Check(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx))
            return nullptr;
        if (lua_type(L, idx) != LUA_TSTRING)
            throw LuaArgError(idx, Detail::Expected(L, idx, "string"));
        return lua_tostring(L, idx);
    }
};
template <size_t N>
struct Stack<char[N]> {
    static void Push(lua_State* L, const char (&v)[N]) { lua_pushstring(L, v); }
};

// Byte arrays travel as Lua strings (binary-safe).
template <>
struct Stack<std::vector<uint8_t>> {
    static void Push(lua_State* L, const std::vector<uint8_t>& v) {
        lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
    }
    static bool Is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TSTRING; }
    static std::optional<std::vector<uint8_t>> To(lua_State* L, int idx) {
        if (!Is(L, idx))
            return std::nullopt;
        size_t n = 0;
        const char* s = lua_tolstring(L, idx, &n);
        return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(s), reinterpret_cast<const uint8_t*>(s) + n);
    }
    static std::vector<uint8_t> Check(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx))
            return {};
        auto v = To(L, idx);
        if (!v)
            throw LuaArgError(idx, Detail::Expected(L, idx, "byte string"));
        return *v;
    }
};

namespace Detail {
// Engine vectors: tables with named float members, read raw.
template <class V, size_t N>
struct VectorStack {
    static constexpr const char* kNames[4] = {"x", "y", "z", "w"};
    static float* Member(V& v, size_t i) { return &v.x + i; }
    static void Push(lua_State* L, const V& v) {
        lua_createtable(L, 0, N);
        V copy = v;
        for (size_t i = 0; i < N; ++i) {
            lua_pushnumber(L, *Member(copy, i));
            lua_setfield(L, -2, kNames[i]);
        }
    }
    static bool Is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TTABLE; }
    static std::optional<V> To(lua_State* L, int idx) {
        if (!Is(L, idx))
            return std::nullopt;
        idx = lua_absindex(L, idx);
        V v{};
        for (size_t i = 0; i < N; ++i) {
            lua_pushstring(L, kNames[i]);
            lua_rawget(L, idx);
            int ok = 0;
            lua_Number n = lua_tonumberx(L, -1, &ok);
            bool missing = lua_isnil(L, -1);
            lua_pop(L, 1);
            if (ok)
                *Member(v, i) = static_cast<float>(n);
            else if (!missing)
                return std::nullopt;
        }
        return v;
    }
    static V Check(lua_State* L, int idx, const char* name) {
        auto v = To(L, idx);
        if (!v)
            throw LuaArgError(idx, Detail::Expected(L, idx, name));
        return *v;
    }
};
} // namespace Detail

template <>
struct Stack<Engine::float2> : Detail::VectorStack<Engine::float2, 2> {
    static Engine::float2 Check(lua_State* L, int idx) { return VectorStack::Check(L, idx, "float2"); }
};
template <>
struct Stack<Engine::float3> : Detail::VectorStack<Engine::float3, 3> {
    static Engine::float3 Check(lua_State* L, int idx) { return VectorStack::Check(L, idx, "float3"); }
};
template <>
struct Stack<Engine::float4> : Detail::VectorStack<Engine::float4, 4> {
    static Engine::float4 Check(lua_State* L, int idx) { return VectorStack::Check(L, idx, "float4"); }
};
template <>
struct Stack<Engine::quaternion> : Detail::VectorStack<Engine::quaternion, 4> {
    static Engine::quaternion Check(lua_State* L, int idx) { return VectorStack::Check(L, idx, "quaternion"); }
};

template <class T>
struct Stack<std::optional<T>> {
    static void Push(lua_State* L, const std::optional<T>& v) {
        if (v)
            Lua::Push(L, *v);
        else
            lua_pushnil(L);
    }
    static bool Is(lua_State* L, int idx) { return lua_isnoneornil(L, idx) || Stack<T>::Is(L, idx); }
    static std::optional<std::optional<T>> To(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx))
            return std::optional<T>{};
        auto v = Stack<T>::To(L, idx);
        if (!v)
            return std::nullopt;
        return std::optional<T>(std::move(*v));
    }
    static std::optional<T> Check(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx))
            return std::nullopt;
        return Stack<T>::Check(L, idx);
    }
};

// Lists: sequences 1..n, or a list view (read element by element). Reading a table
// stops at its border (#t, raw).
template <class T>
struct Stack<std::vector<T>> {
    static void Push(lua_State* L, const std::vector<T>& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        for (size_t i = 0; i < v.size(); ++i) {
            Lua::Push(L, v[i]);
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
    }
    static bool Is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TTABLE || Detail::ViewSize(L, idx); }
    static std::vector<T> Check(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx))
            return {};
        idx = lua_absindex(L, idx);
        std::optional<size_t> viewSize = lua_type(L, idx) == LUA_TUSERDATA ? Detail::ViewSize(L, idx) : std::nullopt;
        if (!viewSize && lua_type(L, idx) != LUA_TTABLE)
            throw LuaArgError(idx, Detail::Expected(L, idx, "table"));
        std::vector<T> out;
        const size_t n = viewSize ? *viewSize : static_cast<size_t>(lua_rawlen(L, idx));
        out.reserve(n);
        for (size_t i = 1; i <= n; ++i) {
            if (viewSize)
                Detail::PushViewElement(L, idx, i - 1);
            else
                lua_rawgeti(L, idx, static_cast<lua_Integer>(i));
            try {
                out.push_back(Stack<T>::Check(L, -1));
            } catch (const LuaArgError& e) {
                lua_pop(L, 1);
                throw LuaArgError(idx, "element " + std::to_string(i) + ": " + e.what());
            }
            lua_pop(L, 1);
        }
        return out;
    }
    static std::optional<std::vector<T>> To(lua_State* L, int idx) {
        if (!Is(L, idx))
            return std::nullopt;
        try {
            return Check(L, idx);
        } catch (const LuaArgError&) {
            return std::nullopt;
        }
    }
};

// Fixed arrays: exactly N elements; a shorter table leaves the rest as T{}.
template <class T, size_t N>
struct Stack<std::array<T, N>> {
    static void Push(lua_State* L, const std::array<T, N>& v) {
        lua_createtable(L, static_cast<int>(N), 0);
        for (size_t i = 0; i < N; ++i) {
            Lua::Push(L, v[i]);
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
    }
    static bool Is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TTABLE; }
    static std::array<T, N> Check(lua_State* L, int idx) {
        std::vector<T> list = Stack<std::vector<T>>::Check(L, idx);
        if (list.size() > N)
            throw LuaArgError(idx, "at most " + std::to_string(N) + " elements expected, got " +
                                       std::to_string(list.size()));
        std::array<T, N> out{};
        for (size_t i = 0; i < list.size(); ++i)
            out[i] = list[i];
        return out;
    }
};

template <>
struct Stack<LuaRef> {
    static void Push(lua_State* L, const LuaRef& v);
    static bool Is(lua_State*, int) { return true; }
    static LuaRef Check(lua_State* L, int idx);
    static std::optional<LuaRef> To(lua_State* L, int idx);
};
template <>
struct Stack<LuaTable> {
    static void Push(lua_State* L, const LuaTable& v);
    static bool Is(lua_State* L, int idx) { return lua_istable(L, idx) || lua_isnoneornil(L, idx); }
    static LuaTable Check(lua_State* L, int idx);
    static std::optional<LuaTable> To(lua_State* L, int idx);
};
template <>
struct Stack<LuaFunction> {
    static void Push(lua_State* L, const LuaFunction& v);
    static bool Is(lua_State* L, int idx) { return lua_isfunction(L, idx) || lua_isnoneornil(L, idx); }
    static LuaFunction Check(lua_State* L, int idx);
    static std::optional<LuaFunction> To(lua_State* L, int idx);
};
template <>
struct Stack<LuaValue> {
    static void Push(lua_State* L, const LuaValue& v);
    static bool Is(lua_State*, int) { return true; }
    static LuaValue Check(lua_State* L, int idx);
    static std::optional<LuaValue> To(lua_State* L, int idx);
};

// std::function delegates: defined in LuaDelegate.h.
template <class R, class... A>
struct Stack<std::function<R(A...)>>;

namespace Detail {
// Objects that carry an Engine::LiveToken member named liveToken are watched by it.
template <class T>
concept HasLiveToken = requires(const T& t) {
    t.liveToken.Watch();
};

template <class U>
PushInfo InfoFor(const U* p, bool inPlace) {
    PushInfo info;
    info.inPlace = inPlace;
    if constexpr (std::is_polymorphic_v<U>)
        info.dynamicType = &typeid(*p);
    if constexpr (std::is_base_of_v<Engine::Object, U>) {
        info.anchor.kind = AnchorKind::Engine;
        info.anchor.instanceId = p->GetInstanceID();
        info.anchored = true;
    } else if constexpr (HasLiveToken<U>) {
        info.anchor.kind = AnchorKind::Watched;
        info.anchor.watch = p->liveToken.Watch();
        info.anchored = true;
    }
    return info;
}

[[noreturn]] void ThrowDestroyed(lua_State* L, int idx, const void* classId, const char* typeName);
} // namespace Detail

// Registered native classes by pointer: an object that native code owns (or one
// reached through another object: it takes that one's lifetime unless it is an engine
// object or carries a liveness token, see detail/Objects.h). nil and a destroyed
// object read as null.
template <class T>
requires std::is_class_v<T>
struct Stack<T*> {
    using U = std::remove_const_t<T>;
    // inPlace: p is a member stored inside the object being read.
    static void Push(lua_State* L, T* p, bool inPlace = false) {
        if (!p) {
            lua_pushnil(L);
            return;
        }
        Detail::PushObject(L, const_cast<U*>(p), Detail::IdentityKey(p), Detail::ClassId<U>(), typeid(U).name(),
                           Detail::InfoFor<U>(p, inPlace));
    }
    static bool Is(lua_State* L, int idx) {
        Detail::ObjectStatus s;
        Detail::ToObject(L, idx, Detail::ClassId<U>(), &s);
        return s != Detail::ObjectStatus::Mismatch;
    }
    static T* To(lua_State* L, int idx) {
        Detail::ObjectStatus s;
        return static_cast<T*>(Detail::ToObject(L, idx, Detail::ClassId<U>(), &s));
    }
    static T* Check(lua_State* L, int idx) {
        Detail::ObjectStatus s;
        void* p = Detail::ToObject(L, idx, Detail::ClassId<U>(), &s);
        if (s == Detail::ObjectStatus::Mismatch)
            throw LuaArgError(
                idx, Detail::Expected(L, idx, Detail::ClassName(L, Detail::ClassId<U>(), typeid(U).name()).c_str()));
        return static_cast<T*>(p);
    }
    // The object itself: nil and a destroyed object are errors that say which.
    static T& CheckLive(lua_State* L, int idx) {
        Detail::ObjectStatus s;
        void* p = Detail::ToObject(L, idx, Detail::ClassId<U>(), &s);
        if (s == Detail::ObjectStatus::Destroyed)
            Detail::ThrowDestroyed(L, idx, Detail::ClassId<U>(), typeid(U).name());
        if (!p)
            throw LuaArgError(
                idx, Detail::Expected(L, idx, Detail::ClassName(L, Detail::ClassId<U>(), typeid(U).name()).c_str()));
        return *static_cast<T*>(p);
    }
};

// Objects handed over with shared ownership: the script side keeps them alive.
template <class T>
requires std::is_class_v<T>
struct Stack<std::shared_ptr<T>> {
    using U = std::remove_const_t<T>;
    static void Push(lua_State* L, const std::shared_ptr<T>& p) {
        if (!p) {
            lua_pushnil(L);
            return;
        }
        Detail::PushInfo info = Detail::InfoFor<U>(p.get(), false);
        info.anchor = {};
        info.anchor.kind = Detail::AnchorKind::Owned;
        info.anchor.owner = std::shared_ptr<const void>(p, Detail::IdentityKey(p.get()));
        info.anchored = true;
        Detail::PushObject(L, const_cast<U*>(p.get()), Detail::IdentityKey(p.get()), Detail::ClassId<U>(),
                           typeid(U).name(), std::move(info));
    }
};

// Objects native code owns through std::shared_ptr: the script side watches them.
template <class T>
requires std::is_class_v<T>
struct Stack<std::weak_ptr<T>> {
    using U = std::remove_const_t<T>;
    static void Push(lua_State* L, const std::weak_ptr<T>& w) {
        std::shared_ptr<T> p = w.lock();
        if (!p) {
            lua_pushnil(L);
            return;
        }
        Detail::PushInfo info = Detail::InfoFor<U>(p.get(), false);
        info.anchor = {};
        info.anchor.kind = Detail::AnchorKind::Watched;
        info.anchor.watch = std::weak_ptr<const void>(std::shared_ptr<const void>(p, p.get()));
        info.anchored = true;
        Detail::PushObject(L, const_cast<U*>(p.get()), Detail::IdentityKey(p.get()), Detail::ClassId<U>(),
                           typeid(U).name(), std::move(info));
    }
};

// Registered native classes by value: pushing copies into a userdata owned by the
// script side; reading copies out of any userdata of the class.
template <class T>
requires(std::is_class_v<T> && !std::is_polymorphic_v<T> && std::is_copy_constructible_v<T>) struct Stack<T> {
    static constexpr bool kObject = true;
    static void Push(lua_State* L, const T& v) {
        if (!Detail::IsRegistered(L, Detail::ClassId<T>()))
            throw LuaException(std::string("native class ") + typeid(T).name() + " is not registered");
        Stack<std::shared_ptr<T>>::Push(L, std::make_shared<T>(v));
    }
    static bool Is(lua_State* L, int idx) {
        Detail::ObjectStatus s;
        Detail::ToObject(L, idx, Detail::ClassId<T>(), &s);
        return s == Detail::ObjectStatus::Alive;
    }
    static std::optional<T> To(lua_State* L, int idx) {
        if (T* p = Stack<T*>::To(L, idx))
            return *p;
        return std::nullopt;
    }
    static T Check(lua_State* L, int idx) { return Stack<T*>::CheckLive(L, idx); }
};

// A registered native class: copyable plain classes also travel by value; others
// (polymorphic or not copyable) by pointer only, their Stack<T> left undefined.
template <class T>
concept NativeClass = std::is_class_v<T> &&(
    requires { Stack<T>::kObject; } || !requires { sizeof(Stack<T>); });

} // namespace Lua
