#pragma once

// Native objects as userdata. Each object is one "box" (pointer, class, owner
// flag); a per-state weak table maps the object's identity to its box so the same
// object always gives the same userdata. A box whose object was destroyed keeps
// its class but holds a null pointer: it reads as nil on the native side and
// refuses member access.

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <lua.hpp>

namespace Lua::Detail {

struct ClassInfo;

// One address per C++ type, used as the class key inside every state.
template <class T>
const void* ClassId() {
    static const char tag = 0;
    return &tag;
}

// Identity of an object: its most derived address, so a base and a derived
// pointer to one object share a userdata.
template <class T>
const void* IdentityKey(T* p) {
    if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<const void*>(p);
    else
        return static_cast<const void*>(p);
}

struct Box {
    void* ptr;               // object as the box's class, null once destroyed
    ClassInfo* cls;          // registered class the box was made for
    void (*deleter)(void*);  // set when the script side owns the object
    const void* key;         // identity key in the object table
    std::int64_t instanceId; // engine objects: their instance id, checked on every use; else 0
};

// The box's object, or null once it is gone. Engine objects are looked up by
// instance id, so one destroyed without notice reads as nil as well.
void* LiveObject(Box* box);

enum class ObjectStatus { Nil, Alive, Destroyed, Mismatch };

bool IsRegistered(lua_State* L, const void* classId);
// Pushes the object's userdata (creating it if needed). deleter non-null: the
// userdata owns ptr and deletes it when collected. Throws LuaException when the
// class is not registered in this state.
// dynamicType/mostDerived: the object's exact type and its most derived address;
// used instead of classId when that type is registered.
void PushObject(lua_State* L, void* ptr, const void* key, const void* classId, const char* typeName,
                void (*deleter)(void*), const std::type_info* dynamicType = nullptr, std::int64_t instanceId = 0);
// The object at idx as classId's type (walking base classes), or null; status says why.
void* ToObject(lua_State* L, int idx, const void* classId, ObjectStatus* status);
// Box at idx or null when idx is not one of our userdata.
Box* ToBox(lua_State* L, int idx);
// Registered name of a class, or fallback.
std::string ClassName(lua_State* L, const void* classId, const char* fallback);
// Type description for messages: the class name for native objects, else Lua's.
std::string TypeNameAt(lua_State* L, int idx);

template <class T>
void DeleteObject(void* p) {
    delete static_cast<T*>(p);
}

} // namespace Lua::Detail
