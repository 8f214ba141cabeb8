#pragma once

// Turning C++ callables into Lua calls: argument reading, result and out-value
// pushing, and the overloads built from them. Rules for parameters:
//   T, const T&        read with Check<T> (native classes: a copy, or by reference
//                      for const T& of a class that travels by pointer);
//   T& of a native class  the object itself (must not be nil);
//   T& of a value type  an in/out value: nil reads as T{}, the value after the
//                      call is returned after the function's own result;
//   T*                 an object or nil.

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/lua/LuaStack.h"
#include "platform/lua/detail/ClassInfo.h"

namespace Lua::Detail {

template <class F>
struct FunctionTraits : FunctionTraits<decltype(&F::operator())> {};
template <class R, class... A>
struct FunctionTraits<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class R, class... A>
struct FunctionTraits<R (*)(A...) noexcept> : FunctionTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...)> : FunctionTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const> : FunctionTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) noexcept> : FunctionTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const noexcept> : FunctionTraits<R (*)(A...)> {};

template <class A>
struct Arg {
    using Raw = std::remove_cvref_t<A>;
    static constexpr bool kObjectRef = std::is_reference_v<A> && NativeClass<Raw>;
    static constexpr bool kOut =
        std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>> && !kObjectRef;
    using Storage = std::conditional_t<kObjectRef, Raw*, Raw>;

    static Storage Read(lua_State* L, int idx) {
        if constexpr (kObjectRef) {
            return &Stack<Raw*>::CheckLive(L, idx);
        } else if constexpr (kOut) {
            if (lua_isnoneornil(L, idx))
                return Raw{};
            return Check<Raw>(L, idx);
        } else {
            return Check<Raw>(L, idx);
        }
    }
    static bool Matches(lua_State* L, int idx) {
        if constexpr (kObjectRef)
            return !lua_isnoneornil(L, idx) && Is<Raw*>(L, idx);
        else if constexpr (kOut)
            return lua_isnoneornil(L, idx) || Is<Raw>(L, idx);
        else
            return Is<Raw>(L, idx);
    }
    static decltype(auto) Pass(Storage& s) {
        if constexpr (kObjectRef)
            return static_cast<A>(*s);
        else if constexpr (std::is_lvalue_reference_v<A>)
            return static_cast<A>(s);
        else
            return std::move(s);
    }
};

// Marks a freshly made object that the script side owns.
template <class T>
struct Owned {
    T* ptr;
};

template <class T>
struct IsOwned : std::false_type {};
template <class T>
struct IsOwned<Owned<T>> : std::true_type {};

// A reference to a native object is pushed as that object, never copied.
template <class R, class V>
void PushResult(lua_State* L, V&& v) {
    using Raw = std::remove_cvref_t<R>;
    if constexpr (std::is_lvalue_reference_v<R> && NativeClass<Raw>)
        Lua::Push(L, &v);
    else
        Lua::Push(L, std::forward<V>(v));
}

template <class T>
void PushOwned(lua_State* L, T* p) {
    Stack<std::shared_ptr<T>>::Push(L, std::shared_ptr<T>(p));
}

template <class... A, size_t... I>
bool MatchArgs([[maybe_unused]] lua_State* L, std::index_sequence<I...>) {
    return (Arg<A>::Matches(L, static_cast<int>(I) + 1) && ...);
}

template <class A>
int PushOut(lua_State* L, typename Arg<A>::Storage& s) {
    if constexpr (Arg<A>::kOut) {
        Lua::Push(L, s);
        return 1;
    } else {
        (void)L;
        (void)s;
        return 0;
    }
}

template <class R, class... A, class F, size_t... I>
int CallWith([[maybe_unused]] lua_State* L, F& f, std::index_sequence<I...>) {
    // The arguments stay on the stack during the call: they keep the objects they
    // point at alive (a userdata made for this call has no other reference).
    std::tuple<typename Arg<A>::Storage...> args{Arg<A>::Read(L, static_cast<int>(I) + 1)...};
    int n = 0;
    if constexpr (std::is_void_v<R>) {
        std::invoke(f, Arg<A>::Pass(std::get<I>(args))...);
    } else if constexpr (IsOwned<R>::value) {
        R made = std::invoke(f, Arg<A>::Pass(std::get<I>(args))...);
        PushOwned(L, made.ptr);
        n = 1;
    } else {
        PushResult<R>(L, std::invoke(f, Arg<A>::Pass(std::get<I>(args))...));
        n = 1;
    }
    ((n += PushOut<A>(L, std::get<I>(args))), ...);
    return n;
}

template <class F, class R, class... A>
Overload MakeOverload(F f, std::type_identity<R(A...)>) {
    Overload o;
    o.arity = static_cast<int>(sizeof...(A));
    o.matches = [](lua_State* L) { return MatchArgs<A...>(L, std::index_sequence_for<A...>{}); };
    o.call = [f](lua_State* L) mutable { return CallWith<R, A...>(L, f, std::index_sequence_for<A...>{}); };
    return o;
}

template <class F, class Tuple>
struct SignatureOf;
template <class F, class... A>
struct SignatureOf<F, std::tuple<A...>> {
    using Type = typename FunctionTraits<F>::Result(A...);
};

// Overload of any callable: function pointer, lambda, functor.
template <class F>
Overload MakeOverload(F f) {
    using Traits = FunctionTraits<F>;
    using Sig = typename SignatureOf<F, typename Traits::Args>::Type;
    return MakeOverload(std::move(f), std::type_identity<Sig>{});
}

// A member function as a callable whose first parameter is the object.
template <class T, class R, class C, class... A>
auto BindMember(R (C::*pm)(A...)) {
    return [pm](T& self, A... a) -> R { return (self.*pm)(std::forward<A>(a)...); };
}
template <class T, class R, class C, class... A>
auto BindMember(R (C::*pm)(A...) const) {
    return [pm](const T& self, A... a) -> R { return (self.*pm)(std::forward<A>(a)...); };
}
template <class T, class R, class C, class... A>
auto BindMember(R (C::*pm)(A...) noexcept) {
    return [pm](T& self, A... a) -> R { return (self.*pm)(std::forward<A>(a)...); };
}
template <class T, class R, class C, class... A>
auto BindMember(R (C::*pm)(A...) const noexcept) {
    return [pm](const T& self, A... a) -> R { return (self.*pm)(std::forward<A>(a)...); };
}

} // namespace Lua::Detail
