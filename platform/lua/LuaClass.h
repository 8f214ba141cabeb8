#pragma once

// Registration of a native class for scripts, at its dotted namespace path
// ("Voru.Core.Physics.Physics"; a class without namespace is a global):
//
//     LuaClass<Physics>(state, "Voru.Core.Physics.Physics")
//         .StaticProperty("Instance", [] { return &Physics::Instance(); })
//         .Method("setSeed", &Physics::setSeed)
//         .Field("deviation", &Physics::deviation);
//
// Instances: obj:Method(...), obj.field, obj.field = v. Statics: Class.Method(...),
// Class.field. Constructors appear as Class.New(...) and give objects the script
// side owns. The same name registered twice makes an overload set resolved by
// argument count, then by Lua types. Unknown members are errors that name the
// class; a destroyed object refuses every member access.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/detail/ClassInfo.h"
#include "platform/lua/detail/Invoke.h"
#include "platform/lua/detail/ListAccess.h"

namespace Lua {

namespace Detail {
void SetUpClass(lua_State* L, ClassInfo* cls);

template <class V>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class V>
struct IsUniquePtr : std::false_type {};
template <class E>
struct IsUniquePtr<std::unique_ptr<E>> : std::true_type {};

// Builds the access of a list held by an Owner, found through get(owner&). check
// (may be empty) sees every edited list whole before it is stored, and throws to refuse it.
template <class Owner, class E, class Get>
std::unique_ptr<ListAccess> MakeListAccess(std::string name, Get get, bool readOnly,
                                           std::function<void(Owner&, const std::vector<E>&)> check) {
    using Vec = std::vector<E>;
    auto list = std::make_unique<ListAccess>();
    list->name = std::move(name);
    auto vec = [get](void* owner) -> Vec& { return get(*static_cast<Owner*>(owner)); };
    constexpr bool kOwning = IsUniquePtr<E>::value;
    constexpr bool kPointer = std::is_pointer_v<E>;
    constexpr bool kObject = !kOwning && !kPointer && NativeClass<E>;
    list->readOnly = readOnly || kOwning;
    list->size = [vec](void* owner) { return vec(owner).size(); };
    list->address = [vec](void* owner, std::size_t i) -> const void* {
        auto&& e = vec(owner)[i];
        if constexpr (kOwning)
            return e ? IdentityKey(e.get()) : nullptr;
        else if constexpr (kPointer)
            return e ? IdentityKey(e) : nullptr;
        else if constexpr (kObject)
            return IdentityKey(&e);
        else
            return nullptr;
    };
    list->push = [vec](lua_State* L, void* owner, std::size_t i) {
        auto&& e = vec(owner)[i];
        if constexpr (kOwning)
            Lua::Push(L, e.get());
        else if constexpr (kObject)
            Stack<E*>::Push(L, &e, true);
        else
            Lua::Push(L, static_cast<E>(e));
    };
    auto title = list->name;
    list->find = [vec, title](lua_State* L, void* owner, int idx) -> std::optional<std::size_t> {
        Vec& v = vec(owner);
        for (std::size_t i = 0; i < v.size(); ++i) {
            if constexpr (kOwning) {
                if (v[i].get() == Stack<typename E::element_type*>::To(L, idx))
                    return i;
            } else if constexpr (kPointer) {
                E p = Stack<E>::To(L, idx);
                if (p && p == v[i])
                    return i;
            } else if constexpr (kObject) {
                E* p = Stack<E*>::To(L, idx);
                if (p && p == &v[i])
                    return i;
            } else {
                auto x = Stack<E>::To(L, idx);
                if (x && *x == static_cast<E>(v[i]))
                    return i;
            }
        }
        return std::nullopt;
    };
    if constexpr (!kOwning) {
        // Elements from scripts: never nil, never a destroyed object.
        auto read = [title](lua_State* L, int idx) -> E {
            if constexpr (kPointer) {
                E p = Check<E>(L, idx);
                if (!p)
                    throw LuaException(title + ": an element must be a live object, not " + TypeNameAt(L, idx));
                return p;
            } else {
                if (lua_isnoneornil(L, idx))
                    throw LuaException(title + ": an element must not be nil");
                return Check<E>(L, idx);
            }
        };
        // Every edit is made on a copy, checked whole, then stored.
        auto store = [vec, check, title](void* owner, Vec next) {
            if constexpr (kPointer)
                for (std::size_t i = 0; i < next.size(); ++i)
                    if (!next[i])
                        throw LuaException(title + ": element " + std::to_string(i + 1) + " is nil");
            if (check)
                check(*static_cast<Owner*>(owner), next);
            vec(owner) = std::move(next);
        };
        list->set = [vec, read, store](lua_State* L, void* owner, std::size_t i, int idx) {
            Vec next = vec(owner);
            E e = read(L, idx);
            if (i == next.size())
                next.push_back(std::move(e));
            else
                next[i] = std::move(e);
            store(owner, std::move(next));
        };
        list->insert = [vec, read, store](lua_State* L, void* owner, std::size_t i, int idx) {
            Vec next = vec(owner);
            next.insert(next.begin() + static_cast<std::ptrdiff_t>(i), read(L, idx));
            store(owner, std::move(next));
        };
        list->removeAt = [vec, store](lua_State*, void* owner, std::size_t i) {
            Vec next = vec(owner);
            next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
            store(owner, std::move(next));
        };
        list->clear = [store](lua_State*, void* owner) { store(owner, Vec{}); };
        list->assign = [store](lua_State* L, void* owner, int idx) {
            if (lua_isnoneornil(L, idx))
                throw LuaException("a list cannot be set to nil");
            store(owner, Check<Vec>(L, idx));
        };
    }
    return list;
}

template <class V>
void PushMember(lua_State* L, V& v) {
    if constexpr (std::is_array_v<V>) {
        using E = std::remove_cv_t<std::remove_extent_t<V>>;
        constexpr size_t N = std::extent_v<V>;
        std::array<E, N> copy{};
        for (size_t i = 0; i < N; ++i)
            copy[i] = v[i];
        Lua::Push(L, copy);
    } else if constexpr (NativeClass<std::remove_cv_t<V>>) {
        Stack<std::remove_cv_t<V>*>::Push(L, const_cast<std::remove_cv_t<V>*>(&v), true);
    } else {
        Lua::Push(L, v);
    }
}

template <class V>
void StoreMember(lua_State* L, int idx, V& v) {
    if constexpr (std::is_array_v<V>) {
        using E = std::remove_extent_t<V>;
        constexpr size_t N = std::extent_v<V>;
        std::array<E, N> in = Check<std::array<E, N>>(L, idx);
        for (size_t i = 0; i < N; ++i)
            v[i] = in[i];
    } else {
        v = Check<V>(L, idx);
    }
}
} // namespace Detail

template <class T>
class LuaClass {
public:
    LuaClass(LuaState& state, const std::string& path) : L_(state.L()) {
        Detail::StateData& data = state.Data();
        auto& slot = data.classes[Detail::ClassId<T>()];
        if (!slot) {
            slot = std::make_unique<Detail::ClassInfo>();
            slot->id = Detail::ClassId<T>();
            slot->type = &typeid(T);
            slot->name = path;
            data.byType[std::type_index(typeid(T))] = slot.get();
        }
        cls_ = slot.get();
        Detail::SetUpClass(L_, cls_);
    }

    // Base class lookup: members of B are found on T's objects, and a T reads as a B.
    template <class B>
    LuaClass& Base() {
        static_assert(std::is_base_of_v<B, T>, "LuaClass::Base: not a base class");
        cls_->baseId = Detail::ClassId<B>();
        cls_->toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        return *this;
    }

    template <class... A>
    LuaClass& Constructor() {
        return AddFunction(
            "New", Detail::MakeOverload([](A... a) -> Detail::Owned<T> { return {new T(std::forward<A>(a)...)}; }));
    }

    // A member function (called obj:Name(...)) or a callable whose first parameter is T& or T*.
    template <class F>
    LuaClass& Method(const char* name, F f) {
        if constexpr (std::is_member_function_pointer_v<F>)
            return AddFunction(name, Detail::MakeOverload(Detail::BindMember<T>(f)));
        else
            return AddFunction(name, Detail::MakeOverload(std::move(f)));
    }

    template <class F>
    LuaClass& StaticMethod(const char* name, F f) {
        return AddFunction(name, Detail::MakeOverload(std::move(f)));
    }

    // A data member with get and set (get only when it is const). A std::vector
    // member is a live list view (see List).
    template <class M, class C>
    LuaClass& Field(const char* name, M C::*member) {
        if constexpr (Detail::IsVector<std::remove_cv_t<M>>::value) {
            using E = typename std::remove_cv_t<M>::value_type;
            return List<E>(
                name,
                [member](T& self) -> std::remove_cv_t<M>& { return const_cast<std::remove_cv_t<M>&>(self.*member); },
                std::is_const_v<M> ? ListMode::ReadOnly : ListMode::ReadWrite);
        } else {
            Detail::Property p;
            p.get = [member](lua_State* L, void* self) { Detail::PushMember(L, static_cast<T*>(self)->*member); };
            if constexpr (!std::is_const_v<M>)
                p.set = [member](lua_State* L, void* self, int idx) {
                    Detail::StoreMember(L, idx, static_cast<T*>(self)->*member);
                };
            cls_->properties[name] = std::move(p);
            return *this;
        }
    }

    enum class ListMode { ReadWrite, ReadOnly };

    // A list reached as a live view: get(T&) gives the std::vector<E>; scripts index
    // it from 1, take # and Count, set elements, and call Add, Insert, RemoveAt,
    // Remove, Clear, Contains, IndexOf and ToTable; assigning a table or view replaces
    // it whole. check(owner, list) sees every edited list whole before it is stored
    // (throw to refuse).
    // Elements that are objects die with their slot: once the slot holds another
    // object, or the list is shorter, the old element reads as destroyed.
    template <class E, class G>
    LuaClass& List(const char* name, G get, ListMode mode = ListMode::ReadWrite,
                   std::function<void(T&, const std::vector<E>&)> check = {}) {
        cls_->lists.push_back(
            Detail::MakeListAccess<T, E>(cls_->name + "." + name, get, mode == ListMode::ReadOnly, std::move(check)));
        const Detail::ListAccess* list = cls_->lists.back().get();
        Detail::Property p;
        p.get = [list](lua_State* L, void* self) {
            const Detail::Anchor* parent = Detail::CurrentAnchor(L);
            Detail::PushListView(L, list, self, parent ? *parent : Detail::Anchor{});
        };
        if (!list->readOnly)
            p.set = [list](lua_State* L, void* self, int idx) { list->assign(L, self, idx); };
        cls_->properties[name] = std::move(p);
        return *this;
    }

    // A static variable (or constant) with get and set (get only when it is const).
    template <class V>
    LuaClass& StaticField(const char* name, V* var) {
        Detail::Property p;
        p.get = [var](lua_State* L, void*) { Detail::PushMember(L, *var); };
        if constexpr (!std::is_const_v<V>)
            p.set = [var](lua_State* L, void*, int idx) { Detail::StoreMember(L, idx, *var); };
        cls_->staticProperties[name] = std::move(p);
        return *this;
    }

    // Getter: member function or callable(T&); setter: member function or callable(T&, V), or none.
    template <class G, class S = std::nullptr_t>
    LuaClass& Property(const char* name, G get, S set = nullptr) {
        Detail::Property p;
        p.get = [get](lua_State* L, void* self) {
            T& obj = *static_cast<T*>(self);
            using R = decltype(std::invoke(get, obj));
            Detail::PushResult<R>(L, std::invoke(get, obj));
        };
        if constexpr (!std::is_null_pointer_v<S>) {
            using V = SetterValue<S>;
            p.set = [set](lua_State* L, void* self, int idx) {
                Holder<V> in(L, idx);
                std::invoke(set, *static_cast<T*>(self), Detail::Arg<V>::Pass(in.value));
            };
        }
        cls_->properties[name] = std::move(p);
        return *this;
    }

    // Getter: callable(); setter: callable(V), or none.
    template <class G, class S = std::nullptr_t>
    LuaClass& StaticProperty(const char* name, G get, S set = nullptr) {
        Detail::Property p;
        p.get = [get](lua_State* L, void*) {
            using R = decltype(std::invoke(get));
            Detail::PushResult<R>(L, std::invoke(get));
        };
        if constexpr (!std::is_null_pointer_v<S>) {
            using V = std::tuple_element_t<0, typename Detail::FunctionTraits<S>::Args>;
            p.set = [set](lua_State* L, void*, int idx) {
                Holder<V> in(L, idx);
                std::invoke(set, Detail::Arg<V>::Pass(in.value));
            };
        }
        cls_->staticProperties[name] = std::move(p);
        return *this;
    }

    // An enumeration nested in the class table: Class.Name.Member.
    template <class E>
    LuaClass& Enum(const char* name, std::initializer_list<std::pair<const char*, E>> values) {
        LuaStackGuard guard(L_);
        lua_rawgeti(L_, LUA_REGISTRYINDEX, cls_->tableRef);
        lua_createtable(L_, 0, static_cast<int>(values.size()));
        for (const auto& [n, v] : values) {
            Lua::Push(L_, v);
            lua_setfield(L_, -2, n);
        }
        RawSet(name);
        return *this;
    }

    // A constant value stored in the class table (read-only by convention).
    template <class V>
    LuaClass& Constant(const char* name, const V& value) {
        LuaStackGuard guard(L_);
        lua_rawgeti(L_, LUA_REGISTRYINDEX, cls_->tableRef);
        Lua::Push(L_, value);
        RawSet(name);
        return *this;
    }

private:
    template <class V>
    struct Holder {
        typename Detail::Arg<V>::Storage value;
        Holder(lua_State* L, int idx) : value(Detail::Arg<V>::Read(L, idx)) {}
    };

    template <class S>
    static auto SetterArg() {
        if constexpr (std::is_member_function_pointer_v<S>)
            return std::type_identity<std::tuple_element_t<
                1, typename Detail::FunctionTraits<decltype(Detail::BindMember<T>(std::declval<S>()))>::Args>>{};
        else
            return std::type_identity<std::tuple_element_t<1, typename Detail::FunctionTraits<S>::Args>>{};
    }
    template <class S>
    using SetterValue = typename decltype(SetterArg<S>())::type;

    // Class tables refuse unknown keys through __newindex, so members are stored raw.
    // Stack: class table, value -> class table.
    void RawSet(const char* name) {
        lua_pushstring(L_, name);
        lua_insert(L_, -2);
        lua_rawset(L_, -3);
    }

    LuaClass& AddFunction(const char* name, Detail::Overload overload) {
        Detail::StateData& data = LuaState::Get(L_)->Data();
        Detail::OverloadSet*& set = cls_->functions[name];
        if (!set) {
            data.functions.push_back(std::make_unique<Detail::OverloadSet>());
            set = data.functions.back().get();
            set->name = cls_->name + "." + name;
            LuaStackGuard guard(L_);
            lua_rawgeti(L_, LUA_REGISTRYINDEX, cls_->tableRef);
            Detail::PushFunction(L_, set);
            RawSet(name);
        }
        set->overloads.push_back(std::move(overload));
        return *this;
    }

    lua_State* L_;
    Detail::ClassInfo* cls_;
};

} // namespace Lua
