#pragma once

// Native objects as userdata. Each object reaches a state as one "box"; a per-state
// weak table maps the object's identity to its box so the same object gives the same
// userdata. Every box knows how its object lives (its anchor), and every access
// checks it, so a script never reaches freed memory:
//   Owned      the box shares ownership: objects a script made (constructors, copies,
//              std::shared_ptr handed over) and members reached through them (the
//              member's box holds its parent through an aliasing pointer);
//   Watched    native code owns it and the box watches a liveness token
//              (Engine::LiveToken member, or a std::weak_ptr handed over);
//   Engine     a scene object or component: looked up by instance id (never reused);
//   Unchecked  native code vouches for it (singletons, statics, objects it forgets
//              through LuaState::ObjectDestroyed).
// An object reached through another (a field, a property, a method result) that has
// no anchor of its own takes its parent's. An element of a list view also checks that
// its slot still holds it. A box whose object died keeps its class and reads as nil on
// the native side; member access raises "object was destroyed" naming the class.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <lua.hpp>

namespace Lua::Detail {

struct ClassInfo;
struct ListAccess;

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

enum class AnchorKind : std::uint8_t { Unchecked, Owned, Watched, Engine };

// A slot of a list view: alive while the list's owner is (the outer slot first) and
// slot index of the list still holds the object with identity key.
struct Slot {
    const ListAccess* list = nullptr;
    void* owner = nullptr;
    std::size_t index = 0;
    const void* key = nullptr;
    std::shared_ptr<const Slot> up; // the slot holding the list's owner, if any

    bool Holds() const;
};

// How a box's object lives.
struct Anchor {
    AnchorKind kind = AnchorKind::Unchecked;
    std::shared_ptr<const void> owner; // Owned: keeps the object (or its parent) alive
    std::weak_ptr<const void> watch;   // Watched: expires with the object (or its parent)
    std::int64_t instanceId = 0;       // Engine: the object's (or its parent's) id
    std::shared_ptr<const Slot> slot;  // reached through a list element
    // A member with a liveness token of its own, reached through its parent: the
    // member can be replaced in place while the parent lives.
    std::weak_ptr<const void> ownWatch;
    bool hasOwnWatch = false;
    // Set when native code reports the object (or its parent) destroyed.
    std::shared_ptr<bool> forgotten;

    bool Alive() const;
};

struct Box {
    void* ptr = nullptr;      // object as the box's class, null once destroyed
    ClassInfo* cls = nullptr; // registered class the box was made for
    const void* key = nullptr;
    Anchor anchor;
};

// The box's object, or null once it is gone.
void* LiveObject(Box* box);

enum class ObjectStatus { Nil, Alive, Destroyed, Mismatch };

bool IsRegistered(lua_State* L, const void* classId);

// What a push knows of the object beyond its address.
struct PushInfo {
    const std::type_info* dynamicType = nullptr; // its exact type, when polymorphic
    Anchor anchor;                               // how it lives, when known
    bool anchored = false;                       // anchor holds; else the parent's is used
    bool inPlace = false;                        // a member stored inside the parent
};

// Pushes the object's userdata (creating it if needed). Throws LuaException when the
// class is not registered in this state.
void PushObject(lua_State* L, void* ptr, const void* key, const void* classId, const char* typeName, PushInfo info);
// The object at idx as classId's type (walking base classes), or null; status says why.
void* ToObject(lua_State* L, int idx, const void* classId, ObjectStatus* status);
// Box at idx or null when idx is not one of our userdata.
Box* ToBox(lua_State* L, int idx);
// Registered name of a class, or fallback.
std::string ClassName(lua_State* L, const void* classId, const char* fallback);
// Type description for messages: the class name for native objects, else Lua's.
std::string TypeNameAt(lua_State* L, int idx);
// List views (ListAccess.h): the length of the view at idx, or nothing when idx holds
// no view; element i (0-based) of it pushed. Both raise for a view whose owner died.
std::optional<std::size_t> ViewSize(lua_State* L, int idx);
void PushViewElement(lua_State* L, int idx, std::size_t i);

// The anchor of the object whose member is being read or called, if any.
const Anchor* CurrentAnchor(lua_State* L);

// Makes native calls on an object see it as the current parent (for the anchors of
// what they return). Restores the previous one when it goes.
class CurrentScope {
public:
    CurrentScope(lua_State* L, const Anchor* parent);
    ~CurrentScope();
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    lua_State* L_;
    const Anchor* previous_;
};

} // namespace Lua::Detail
