#pragma once

// What a state knows of each registered native class. Method closures point at
// OverloadSets owned here, so they stay valid for the state's whole life.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <lua.hpp>

#include "platform/lua/detail/ListAccess.h"

namespace Lua::Detail {

struct Anchor;

// Pushes exactly one value for self (null for static members).
using Getter = std::function<void(lua_State* L, void* self)>;
// Reads the value at valueIndex and stores it.
using Setter = std::function<void(lua_State* L, void* self, int valueIndex)>;

struct Property {
    Getter get;
    Setter set;
};

struct Overload {
    int arity = 0;                           // Lua arguments, self included
    std::function<bool(lua_State*)> matches; // argument types fit
    std::function<int(lua_State*)> call;     // reads arguments, calls, pushes results
};

// One Lua-visible function: the overloads registered under one name.
struct OverloadSet {
    std::string name; // "Class.Method" for messages
    std::vector<Overload> overloads;
    int Invoke(lua_State* L) const;
};

struct ClassInfo {
    const void* id = nullptr;
    const std::type_info* type = nullptr;
    std::string name; // dotted path the class was registered at
    const void* baseId = nullptr;
    void* (*toBase)(void*) = nullptr;
    std::map<std::string, Property, std::less<>> properties;
    std::map<std::string, Property, std::less<>> staticProperties;
    std::map<std::string, OverloadSet*, std::less<>> functions;
    std::vector<std::unique_ptr<ListAccess>> lists; // list views of its members
    int tableRef = LUA_NOREF;                       // class table (methods, static methods, nested names)
    int metaRef = LUA_NOREF;                        // metatable of instances
};

struct StateData {
    std::map<const void*, std::unique_ptr<ClassInfo>> classes;
    std::vector<std::unique_ptr<OverloadSet>> functions;
    // Registered classes by exact C++ type: an object pushed through a base pointer
    // gets the class of its dynamic type when that one is registered.
    std::map<std::type_index, ClassInfo*> byType;
    int objectsRef = LUA_NOREF;  // weak-valued table: identity key -> userdata
    int viewMetaRef = LUA_NOREF; // metatable of list views
    // The object whose member is being read or called (what it returns is reached through it).
    const Anchor* current = nullptr;

    ClassInfo* Find(const void* id) const {
        auto it = classes.find(id);
        return it == classes.end() ? nullptr : it->second.get();
    }
    bool DerivesFrom(const ClassInfo* cls, const void* baseId) const {
        for (const ClassInfo* c = cls; c; c = c->baseId ? Find(c->baseId) : nullptr)
            if (c->id == baseId)
                return true;
        return false;
    }
};

// Pushes a Lua closure that dispatches to set.
void PushFunction(lua_State* L, OverloadSet* set);
StateData& DataOf(lua_State* L);
// Pushes the table at a dotted path from the globals, creating missing tables.
// Throws LuaException when a step holds a value that is not a table.
void PushTablePath(lua_State* L, const std::string& path);

} // namespace Lua::Detail
