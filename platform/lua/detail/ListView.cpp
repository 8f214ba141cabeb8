#include <string>

#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/detail/ClassInfo.h"
#include "platform/lua/detail/ListAccess.h"
#include "platform/lua/detail/Objects.h"
#include "platform/lua/detail/Protect.h"

namespace Lua::Detail {

namespace {

const char kViewTag = 0;

struct View {
    const ListAccess* list;
    void* owner;
    Anchor anchor; // the owner's
};

View* ToView(lua_State* L, int idx) {
    void* ud = lua_touserdata(L, idx);
    if (!ud || lua_islightuserdata(L, idx) || !lua_getmetatable(L, idx))
        return nullptr;
    lua_rawgetp(L, -1, &kViewTag);
    const bool ours = lua_toboolean(L, -1) != 0;
    lua_pop(L, 2);
    return ours ? static_cast<View*>(ud) : nullptr;
}

View& CheckView(lua_State* L, int idx) {
    View* v = ToView(L, idx);
    if (!v)
        throw LuaArgError(idx, Expected(L, idx, "list"));
    if (!v->anchor.Alive())
        throw LuaException(v->list->name + ": the object holding the list was destroyed");
    return *v;
}

// A script index (from 1) within 1..limit, as 0-based.
std::size_t CheckIndex(lua_State* L, int idx, const View& v, std::size_t limit) {
    int ok = 0;
    const lua_Integer i = lua_tointegerx(L, idx, &ok);
    if (!ok || i < 1 || static_cast<lua_Unsigned>(i) > limit)
        throw LuaException(v.list->name + ": index " + (ok ? std::to_string(i) : TypeNameAt(L, idx)) +
                           " out of range 1.." + std::to_string(limit));
    return static_cast<std::size_t>(i - 1);
}

void CheckWritable(const View& v) {
    if (v.list->readOnly)
        throw LuaException(v.list->name + " is read-only to scripts");
}

// Pushes element i, reached through the list's slot i.
void PushElement(lua_State* L, const View& v, std::size_t i) {
    Anchor element = v.anchor;
    if (const void* key = v.list->address(v.owner, i)) {
        auto slot = std::make_shared<Slot>();
        slot->list = v.list;
        slot->owner = v.owner;
        slot->index = i;
        slot->key = key;
        slot->up = v.anchor.slot;
        element.slot = std::move(slot);
    }
    CurrentScope scope(L, &element);
    v.list->push(L, v.owner, i);
}

template <class F>
int Protected(lua_State* L, const char* name, F&& body) {
    int r = 0;
    if (!RunProtected(L, name, [&] { r = body(); }))
        return lua_error(L);
    return r;
}

int Add(lua_State* L) {
    return Protected(L, "Add", [&] {
        View& v = CheckView(L, 1);
        CheckWritable(v);
        v.list->insert(L, v.owner, v.list->size(v.owner), 2);
        return 0;
    });
}

int Insert(lua_State* L) {
    return Protected(L, "Insert", [&] {
        View& v = CheckView(L, 1);
        CheckWritable(v);
        const std::size_t n = v.list->size(v.owner);
        v.list->insert(L, v.owner, CheckIndex(L, 2, v, n + 1), 3);
        return 0;
    });
}

int RemoveAt(lua_State* L) {
    return Protected(L, "RemoveAt", [&] {
        View& v = CheckView(L, 1);
        CheckWritable(v);
        v.list->removeAt(L, v.owner, CheckIndex(L, 2, v, v.list->size(v.owner)));
        return 0;
    });
}

int Remove(lua_State* L) {
    return Protected(L, "Remove", [&] {
        View& v = CheckView(L, 1);
        CheckWritable(v);
        std::optional<std::size_t> at = v.list->find(L, v.owner, 2);
        if (at)
            v.list->removeAt(L, v.owner, *at);
        lua_pushboolean(L, at.has_value());
        return 1;
    });
}

int Clear(lua_State* L) {
    return Protected(L, "Clear", [&] {
        View& v = CheckView(L, 1);
        CheckWritable(v);
        v.list->clear(L, v.owner);
        return 0;
    });
}

int Contains(lua_State* L) {
    return Protected(L, "Contains", [&] {
        View& v = CheckView(L, 1);
        lua_pushboolean(L, v.list->find(L, v.owner, 2).has_value());
        return 1;
    });
}

// 1-based position, 0 when absent.
int IndexOf(lua_State* L) {
    return Protected(L, "IndexOf", [&] {
        View& v = CheckView(L, 1);
        std::optional<std::size_t> at = v.list->find(L, v.owner, 2);
        lua_pushinteger(L, at ? static_cast<lua_Integer>(*at + 1) : 0);
        return 1;
    });
}

// A plain table copy of the list as it is now.
int ToTable(lua_State* L) {
    return Protected(L, "ToTable", [&] {
        View& v = CheckView(L, 1);
        const std::size_t n = v.list->size(v.owner);
        lua_createtable(L, static_cast<int>(n), 0);
        for (std::size_t i = 0; i < n; ++i) {
            PushElement(L, v, i);
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
        return 1;
    });
}

int Index(lua_State* L) {
    return Protected(L, "__index", [&] {
        View& v = CheckView(L, 1);
        if (lua_type(L, 2) == LUA_TNUMBER) {
            int ok = 0;
            const lua_Integer i = lua_tointegerx(L, 2, &ok);
            if (ok && i >= 1 && static_cast<lua_Unsigned>(i) <= v.list->size(v.owner))
                PushElement(L, v, static_cast<std::size_t>(i - 1));
            else
                lua_pushnil(L);
            return 1;
        }
        const char* key = lua_tostring(L, 2);
        const std::string k = key ? key : "?";
        static const luaL_Reg methods[] = {{"Add", Add},         {"Insert", Insert},   {"RemoveAt", RemoveAt},
                                           {"Remove", Remove},   {"Clear", Clear},     {"Contains", Contains},
                                           {"IndexOf", IndexOf}, {"ToTable", ToTable}, {nullptr, nullptr}};
        if (k == "Count") {
            lua_pushinteger(L, static_cast<lua_Integer>(v.list->size(v.owner)));
            return 1;
        }
        for (const luaL_Reg* m = methods; m->name; ++m)
            if (k == m->name) {
                lua_pushcfunction(L, m->func);
                return 1;
            }
        throw LuaException(v.list->name + " has no member '" + k + "'");
    });
}

int NewIndex(lua_State* L) {
    return Protected(L, "__newindex", [&] {
        View& v = CheckView(L, 1);
        CheckWritable(v);
        const std::size_t n = v.list->size(v.owner);
        // Setting n + 1 appends, as in a table.
        v.list->set(L, v.owner, CheckIndex(L, 2, v, n + 1), 3);
        return 0;
    });
}

int Len(lua_State* L) {
    return Protected(L, "__len", [&] {
        View& v = CheckView(L, 1);
        lua_pushinteger(L, static_cast<lua_Integer>(v.list->size(v.owner)));
        return 1;
    });
}

int Next(lua_State* L) {
    return Protected(L, "next", [&] {
        View& v = CheckView(L, 1);
        const lua_Integer i = lua_isnil(L, 2) ? 1 : lua_tointeger(L, 2) + 1;
        if (i < 1 || static_cast<lua_Unsigned>(i) > v.list->size(v.owner)) {
            lua_pushnil(L);
            return 1;
        }
        lua_pushinteger(L, i);
        PushElement(L, v, static_cast<std::size_t>(i - 1));
        return 2;
    });
}

int Pairs(lua_State* L) {
    lua_pushcfunction(L, Next);
    lua_pushvalue(L, 1);
    lua_pushnil(L);
    return 3;
}

int Eq(lua_State* L) {
    View* a = ToView(L, 1);
    View* b = ToView(L, 2);
    lua_pushboolean(L, a && b && a->list == b->list && a->owner == b->owner);
    return 1;
}

int ToString(lua_State* L) {
    View* v = ToView(L, 1);
    if (!v)
        return 0;
    if (v->anchor.Alive())
        lua_pushfstring(L, "%s: list of %d", v->list->name.c_str(), static_cast<int>(v->list->size(v->owner)));
    else
        lua_pushfstring(L, "%s: destroyed", v->list->name.c_str());
    return 1;
}

int Gc(lua_State* L) {
    if (View* v = ToView(L, 1))
        v->~View();
    return 0;
}

void PushViewMeta(lua_State* L) {
    StateData& data = DataOf(L);
    if (data.viewMetaRef == LUA_NOREF) {
        lua_createtable(L, 0, 8);
        lua_pushboolean(L, 1);
        lua_rawsetp(L, -2, &kViewTag);
        const luaL_Reg meta[] = {{"__index", Index}, {"__newindex", NewIndex}, {"__len", Len}, {"__pairs", Pairs},
                                 {"__eq", Eq},       {"__tostring", ToString}, {"__gc", Gc},   {nullptr, nullptr}};
        luaL_setfuncs(L, meta, 0);
        data.viewMetaRef = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, data.viewMetaRef);
}

} // namespace

void PushListView(lua_State* L, const ListAccess* list, void* owner, const Anchor& ownerAnchor) {
    auto* v = static_cast<View*>(lua_newuserdatauv(L, sizeof(View), 0));
    new (v) View{list, owner, ownerAnchor};
    PushViewMeta(L);
    lua_setmetatable(L, -2);
}

std::optional<std::size_t> ViewSize(lua_State* L, int idx) {
    View* v = ToView(L, idx);
    if (!v)
        return std::nullopt;
    if (!v->anchor.Alive())
        throw LuaArgError(idx, v->list->name + ": the object holding the list was destroyed");
    return v->list->size(v->owner);
}

void PushViewElement(lua_State* L, int idx, std::size_t i) {
    View* v = ToView(L, idx);
    PushElement(L, *v, i);
}

void ThrowDestroyed(lua_State* L, int idx, const void* classId, const char* typeName) {
    throw LuaArgError(idx, ClassName(L, classId, typeName) + " object was destroyed");
}

} // namespace Lua::Detail
