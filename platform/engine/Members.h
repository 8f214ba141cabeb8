#pragma once

// Record members by name, in declaration order: the one stand-in for reflection.
// A record type lists its members once, as a static Members() returning a tuple:
//
//     struct Point {
//         int x = 0;
//         int y = 0;
//         static constexpr auto Members() {
//             return std::make_tuple(Engine::Member("x", &Point::x), Engine::Member("y", &Point::y));
//         }
//     };
//
// A structure lists its fields; an object type lists its read-write properties, its
// own first and then those it inherits: std::tuple_cat(std::make_tuple(...own...),
// Base::Members()). A member may carry marks (any small value type) after the
// pointer, read back with Has<Mark> and Mark<Mark>(); the byte serializer's
// stop-decode mark is one. Users (the byte serializer, settings sections, JSON
// writers) walk the tuple with ForEachMember.

#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Engine {

template <typename C, typename T, typename... Marks>
struct MemberInfo {
    using Class = C;
    using Type = T;

    std::string_view name;
    T C::*pointer;
    std::tuple<Marks...> marks;

    constexpr T& Get(C& object) const { return object.*pointer; }
    constexpr const T& Get(const C& object) const { return object.*pointer; }

    template <typename M>
    static constexpr bool Has = (std::is_same_v<M, Marks> || ...);
    template <typename M>
    constexpr const M& Mark() const {
        return std::get<M>(marks);
    }
};

template <typename C, typename T, typename... Marks>
constexpr MemberInfo<C, T, Marks...> Member(std::string_view name, T C::*pointer, Marks... marks) {
    return {name, pointer, std::tuple<Marks...>(marks...)};
}

template <typename T>
concept HasMembers = requires {
    T::Members();
};

// Calls f(member) for each member of T in order.
template <HasMembers T, typename F>
constexpr void ForEachMember(F&& f) {
    std::apply([&](const auto&... member) { (f(member), ...); }, T::Members());
}

// Calls f(member) in order while it returns true; false when f stopped the walk.
template <HasMembers T, typename F>
constexpr bool ForEachMemberWhile(F&& f) {
    return std::apply([&](const auto&... member) { return (f(member) && ...); }, T::Members());
}

template <HasMembers T>
constexpr std::size_t MemberCount() {
    return std::tuple_size_v<decltype(T::Members())>;
}

} // namespace Engine
