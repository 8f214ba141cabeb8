#pragma once

// A list member exposed as a live view: scripts index (from 1), take its length, set,
// and call Add, Insert, RemoveAt, Remove, Clear, Contains, IndexOf and ToTable on the
// list itself, never on a copy. Each edit is made on a copy of the whole list, checked
// (no nil element, and the owner's own rule: capacity, duplicates) and only then
// stored, so a refused edit changes nothing. Indices are 0-based here; the view turns
// the script's 1-based ones into these.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <lua.hpp>

namespace Lua::Detail {

struct ListAccess {
    std::string name;      // "Class.member", for messages
    bool readOnly = false; // elements may still be objects with writable fields
    std::function<std::size_t(void* owner)> size;
    // Identity of element i when it is a native object (slot checks), else null.
    std::function<const void*(void* owner, std::size_t i)> address;
    // Pushes element i (i < size).
    std::function<void(lua_State* L, void* owner, std::size_t i)> push;
    // Edits: the value at valueIndex is read as an element; i <= size.
    std::function<void(lua_State* L, void* owner, std::size_t i, int valueIndex)> set;
    std::function<void(lua_State* L, void* owner, std::size_t i, int valueIndex)> insert;
    std::function<void(lua_State* L, void* owner, std::size_t i)> removeAt;
    std::function<void(lua_State* L, void* owner)> clear;
    // Replaces the whole list by the table or view at valueIndex.
    std::function<void(lua_State* L, void* owner, int valueIndex)> assign;
    // First index whose element equals the value at valueIndex.
    std::function<std::optional<std::size_t>(lua_State* L, void* owner, int valueIndex)> find;
};

// Pushes a view of owner's list; anchor is the owner's (copied from its box).
struct Anchor;
void PushListView(lua_State* L, const ListAccess* list, void* owner, const Anchor& ownerAnchor);

} // namespace Lua::Detail
