#include "platform/lua/detail/Objects.h"

#include <cstring>
#include <string>

#include "platform/engine/CallbackScope.h"
#include "platform/engine/Object.h"
#include "platform/lua/LuaStackGuard.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/detail/ClassInfo.h"
#include "platform/lua/detail/ListAccess.h"
#include "platform/lua/detail/Protect.h"

namespace Lua::Detail {

namespace {
// Key stored in every instance metatable; marks our userdata.
const char kBoxTag = 0;
} // namespace

StateData& DataOf(lua_State* L) {
    LuaState* s = LuaState::Get(L);
    return s->Data();
}

bool IsRegistered(lua_State* L, const void* classId) {
    return DataOf(L).Find(classId) != nullptr;
}

Box* ToBox(lua_State* L, int idx) {
    void* ud = lua_touserdata(L, idx);
    if (!ud || lua_islightuserdata(L, idx) || !lua_getmetatable(L, idx))
        return nullptr;
    lua_rawgetp(L, -1, &kBoxTag);
    bool ours = lua_toboolean(L, -1) != 0;
    lua_pop(L, 2);
    return ours ? static_cast<Box*>(ud) : nullptr;
}

bool Slot::Holds() const {
    if (up && !up->Holds())
        return false;
    return index < list->size(owner) && list->address(owner, index) == key;
}

bool Anchor::Alive() const {
    switch (kind) {
    case AnchorKind::Watched:
        if (watch.expired())
            return false;
        break;
    case AnchorKind::Engine:
        if (!Engine::Object::FindByInstanceID(instanceId))
            return false;
        break;
    case AnchorKind::Unchecked:
    case AnchorKind::Owned:
        break;
    }
    if (forgotten && *forgotten)
        return false;
    if (hasOwnWatch && ownWatch.expired())
        return false;
    return !slot || slot->Holds();
}

void* LiveObject(Box* b) {
    if (b->ptr && !b->anchor.Alive())
        b->ptr = nullptr; // once dead, for good: a later object at the address is another one
    return b->ptr;
}

const Anchor* CurrentAnchor(lua_State* L) {
    return DataOf(L).current;
}

CurrentScope::CurrentScope(lua_State* L, const Anchor* parent) : L_(L), previous_(DataOf(L).current) {
    DataOf(L).current = parent;
}

CurrentScope::~CurrentScope() {
    DataOf(L_).current = previous_;
}

namespace {

// The anchor a pushed object gets. An in-place member lives exactly as long as its
// parent, so it takes the parent's anchor (sharing ownership of an owned parent);
// anything else uses its own anchor when it has one, else the parent's.
Anchor AnchorFor(lua_State* L, const void* ptr, PushInfo& info) {
    const Anchor* parent = CurrentAnchor(L);
    if (parent && (info.inPlace || !info.anchored)) {
        Anchor a = *parent;
        if (a.kind == AnchorKind::Owned)
            a.owner = std::shared_ptr<const void>(parent->owner, ptr);
        if (info.anchored && info.anchor.kind == AnchorKind::Watched) {
            a.ownWatch = info.anchor.watch;
            a.hasOwnWatch = true;
        }
        return a;
    }
    Anchor own = info.anchored ? std::move(info.anchor) : Anchor{};
    if (!own.forgotten)
        own.forgotten = std::make_shared<bool>(false);
    return own;
}

bool Related(const StateData& data, const ClassInfo* a, const ClassInfo* b) {
    return data.DerivesFrom(a, b->id) || data.DerivesFrom(b, a->id);
}

} // namespace

void PushObject(lua_State* L, void* ptr, const void* key, const void* classId, const char* typeName, PushInfo info) {
    StateData& data = DataOf(L);
    ClassInfo* cls = data.Find(classId);
    if (info.dynamicType) {
        // key is the most derived address, which is the object as its exact type.
        if (auto it = data.byType.find(std::type_index(*info.dynamicType));
            it != data.byType.end() && it->second != cls) {
            cls = it->second;
            ptr = const_cast<void*>(key);
        }
    }
    if (!cls)
        throw LuaException(std::string("native class ") + typeName + " is not registered");
    Anchor anchor = AnchorFor(L, key, info);
    lua_rawgeti(L, LUA_REGISTRYINDEX, data.objectsRef);
    lua_rawgetp(L, -1, key);
    if (Box* b = ToBox(L, -1); b && LiveObject(b) && Related(data, b->cls, cls)) {
        // A box made without knowing how its object lives learns it now.
        if (b->anchor.kind == AnchorKind::Unchecked && !b->anchor.slot && anchor.kind != AnchorKind::Unchecked)
            b->anchor = std::move(anchor);
        // Same object seen first through a base class: give the userdata the more derived class.
        if (b->cls != cls && data.DerivesFrom(cls, b->cls->id)) {
            b->cls = cls;
            b->ptr = ptr;
            lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metaRef);
            lua_setmetatable(L, -2);
        }
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    // A dead box, or one of an unrelated class at the same address (a first member):
    // this object gets a box of its own.
    auto* b = static_cast<Box*>(lua_newuserdatauv(L, sizeof(Box), 0));
    new (b) Box{ptr, cls, key, std::move(anchor)};
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metaRef);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, key);
    lua_remove(L, -2);
}

void* ToObject(lua_State* L, int idx, const void* classId, ObjectStatus* status) {
    if (lua_isnoneornil(L, idx)) {
        *status = ObjectStatus::Nil;
        return nullptr;
    }
    Box* b = ToBox(L, idx);
    if (!b) {
        *status = ObjectStatus::Mismatch;
        return nullptr;
    }
    StateData& data = DataOf(L);
    void* p = LiveObject(b);
    for (const ClassInfo* c = b->cls; c;) {
        if (c->id == classId) {
            *status = p ? ObjectStatus::Alive : ObjectStatus::Destroyed;
            return p;
        }
        if (!c->baseId)
            break;
        if (p)
            p = c->toBase(p);
        c = data.Find(c->baseId);
    }
    *status = ObjectStatus::Mismatch;
    return nullptr;
}

std::string ClassName(lua_State* L, const void* classId, const char* fallback) {
    if (ClassInfo* c = DataOf(L).Find(classId))
        return c->name;
    return fallback;
}

std::string TypeNameAt(lua_State* L, int idx) {
    if (Box* b = ToBox(L, idx))
        return LiveObject(b) ? b->cls->name : "destroyed " + b->cls->name;
    if (lua_type(L, idx) == LUA_TNUMBER)
        return lua_isinteger(L, idx) ? "integer" : "number";
    return luaL_typename(L, idx);
}

int OverloadSet::Invoke(lua_State* L) const {
    if (overloads.size() == 1)
        return overloads.front().call(L);
    int n = lua_gettop(L);
    const Overload* only = nullptr;
    int sameArity = 0;
    for (const Overload& o : overloads)
        if (o.arity == n) {
            only = &o;
            ++sameArity;
        }
    // One candidate by count: call it, so its readers can be tolerant (5.0 as 5).
    if (sameArity == 1)
        return only->call(L);
    bool arityFound = sameArity > 0;
    for (const Overload& o : overloads)
        if (o.arity == n && o.matches(L))
            return o.call(L);
    std::string types;
    for (int i = 1; i <= n; ++i)
        types += (i > 1 ? ", " : "") + TypeNameAt(L, i);
    if (!arityFound)
        throw LuaException("no overload takes " + std::to_string(n) + " argument(s) (" + types + ")");
    throw LuaException("no overload matches the arguments (" + types + ")");
}

namespace {

int Dispatch(lua_State* L) {
    auto* set = static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
    int results = 0;
    if (!RunProtected(L, set->name.c_str(), [&] {
            // What a method returns is reached through its object.
            // An object the call destroys at once is released when the call returns.
            Engine::CallbackScope deferRelease;
            Box* self = ToBox(L, 1);
            CurrentScope scope(L, self ? &self->anchor : nullptr);
            results = set->Invoke(L);
        }))
        return lua_error(L);
    return results;
}

// Walks the class and its bases: methods from the class tables, then properties.
int IndexBody(lua_State* L) {
    Box* b = ToBox(L, 1);
    if (!b)
        throw LuaException("not a native object");
    if (lua_type(L, 2) != LUA_TSTRING) {
        lua_pushnil(L);
        return 1;
    }
    std::string_view key = lua_tostring(L, 2);
    if (!LiveObject(b))
        throw LuaException("cannot read '" + std::string(key) + "': " + b->cls->name + " object was destroyed");
    StateData& data = DataOf(L);
    void* p = b->ptr;
    CurrentScope scope(L, &b->anchor);
    for (const ClassInfo* c = b->cls; c;) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, c->tableRef);
        lua_pushvalue(L, 2);
        if (lua_rawget(L, -2) != LUA_TNIL) {
            lua_remove(L, -2);
            return 1;
        }
        lua_pop(L, 2);
        if (auto it = c->properties.find(key); it != c->properties.end()) {
            if (!it->second.get)
                throw LuaException("property '" + std::string(key) + "' of " + c->name + " cannot be read");
            it->second.get(L, p);
            return 1;
        }
        if (!c->baseId)
            break;
        p = c->toBase(p);
        c = data.Find(c->baseId);
    }
    throw LuaException(b->cls->name + " has no member '" + std::string(key) + "'");
}

int NewIndexBody(lua_State* L) {
    Box* b = ToBox(L, 1);
    if (!b)
        throw LuaException("not a native object");
    std::string key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : std::string("?");
    if (!LiveObject(b))
        throw LuaException("cannot set '" + key + "': " + b->cls->name + " object was destroyed");
    StateData& data = DataOf(L);
    void* p = b->ptr;
    CurrentScope scope(L, &b->anchor);
    for (const ClassInfo* c = b->cls; c;) {
        if (auto it = c->properties.find(key); it != c->properties.end()) {
            if (!it->second.set)
                throw LuaException("property '" + key + "' of " + c->name + " is read-only");
            it->second.set(L, p, 3);
            return 0;
        }
        if (!c->baseId)
            break;
        p = c->toBase(p);
        c = data.Find(c->baseId);
    }
    throw LuaException(b->cls->name + " has no field '" + key + "'");
}

int InstanceIndex(lua_State* L) {
    int r = 0;
    if (!RunProtected(L, "__index", [&] {
            Engine::CallbackScope deferRelease;
            r = IndexBody(L);
        }))
        return lua_error(L);
    return r;
}

int InstanceNewIndex(lua_State* L) {
    if (!RunProtected(L, "__newindex", [&] {
            Engine::CallbackScope deferRelease;
            NewIndexBody(L);
        }))
        return lua_error(L);
    return 0;
}

int InstanceGc(lua_State* L) {
    if (Box* b = ToBox(L, 1)) {
        b->ptr = nullptr;
        // Releasing the anchor may delete an owned object, whose destructor may throw.
        RunProtected(L, "__gc", [&] { b->~Box(); });
    }
    return 0;
}

// Two boxes are equal when they hold the same live object (a member at a parent's
// address has a box of its own, so rawequal alone may differ).
int InstanceEq(lua_State* L) {
    Box* a = ToBox(L, 1);
    Box* b = ToBox(L, 2);
    lua_pushboolean(L,
                    a && b && LiveObject(a) && LiveObject(b) && a->key == b->key && Related(DataOf(L), a->cls, b->cls));
    return 1;
}

int InstanceToString(lua_State* L) {
    Box* b = ToBox(L, 1);
    if (!b)
        return 0;
    if (LiveObject(b))
        lua_pushfstring(L, "%s: %p", b->cls->name.c_str(), b->ptr);
    else
        lua_pushfstring(L, "%s: destroyed", b->cls->name.c_str());
    return 1;
}

// Static members of a class table: static properties, then inherited statics.
int StaticIndexBody(lua_State* L, const ClassInfo* cls) {
    if (lua_type(L, 2) != LUA_TSTRING) {
        lua_pushnil(L);
        return 1;
    }
    std::string_view key = lua_tostring(L, 2);
    StateData& data = DataOf(L);
    for (const ClassInfo* c = cls; c; c = c->baseId ? data.Find(c->baseId) : nullptr) {
        if (c != cls) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, c->tableRef);
            lua_pushvalue(L, 2);
            if (lua_rawget(L, -2) != LUA_TNIL) {
                lua_remove(L, -2);
                return 1;
            }
            lua_pop(L, 2);
        }
        if (auto it = c->staticProperties.find(key); it != c->staticProperties.end()) {
            if (!it->second.get)
                throw LuaException("property '" + std::string(key) + "' of " + c->name + " cannot be read");
            it->second.get(L, nullptr);
            return 1;
        }
    }
    throw LuaException(cls->name + " has no static member '" + std::string(key) + "'");
}

int StaticNewIndexBody(lua_State* L, const ClassInfo* cls) {
    std::string key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : std::string("?");
    StateData& data = DataOf(L);
    for (const ClassInfo* c = cls; c; c = c->baseId ? data.Find(c->baseId) : nullptr) {
        if (auto it = c->staticProperties.find(key); it != c->staticProperties.end()) {
            if (!it->second.set)
                throw LuaException("static property '" + key + "' of " + c->name + " is read-only");
            it->second.set(L, nullptr, 3);
            return 0;
        }
    }
    throw LuaException(cls->name + " has no static field '" + key + "'");
}

int StaticIndex(lua_State* L) {
    auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    int r = 0;
    if (!RunProtected(L, cls->name.c_str(), [&] { r = StaticIndexBody(L, cls); }))
        return lua_error(L);
    return r;
}

int StaticNewIndex(lua_State* L) {
    auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (!RunProtected(L, cls->name.c_str(), [&] { StaticNewIndexBody(L, cls); }))
        return lua_error(L);
    return 0;
}

} // namespace

void PushFunction(lua_State* L, OverloadSet* set) {
    lua_pushlightuserdata(L, set);
    lua_pushcclosure(L, &Dispatch, 1);
}

void PushTablePath(lua_State* L, const std::string& path) {
    lua_pushglobaltable(L);
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (part.empty())
            throw LuaException("bad dotted name '" + path + "'");
        lua_pushlstring(L, part.data(), part.size());
        int t = lua_rawget(L, -2);
        if (t == LUA_TNIL) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlstring(L, part.data(), part.size());
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        } else if (t != LUA_TTABLE) {
            lua_pop(L, 2);
            throw LuaException("cannot use '" + path + "': '" + part + "' holds a " + lua_typename(L, t));
        }
        lua_remove(L, -2);
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
}

// Creates (or reopens) the class table at cls->name and the instance metatable.
void SetUpClass(lua_State* L, ClassInfo* cls) {
    LuaStackGuard guard(L);
    if (cls->tableRef == LUA_NOREF) {
        PushTablePath(L, cls->name);
        lua_createtable(L, 0, 2);
        lua_pushlightuserdata(L, cls);
        lua_pushcclosure(L, &StaticIndex, 1);
        lua_setfield(L, -2, "__index");
        lua_pushlightuserdata(L, cls);
        lua_pushcclosure(L, &StaticNewIndex, 1);
        lua_setfield(L, -2, "__newindex");
        lua_pushstring(L, cls->name.c_str());
        lua_setfield(L, -2, "__name");
        lua_setmetatable(L, -2);
        cls->tableRef = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    if (cls->metaRef == LUA_NOREF) {
        lua_createtable(L, 0, 6);
        lua_pushboolean(L, 1);
        lua_rawsetp(L, -2, &kBoxTag);
        lua_pushcfunction(L, &InstanceIndex);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, &InstanceNewIndex);
        lua_setfield(L, -2, "__newindex");
        lua_pushcfunction(L, &InstanceGc);
        lua_setfield(L, -2, "__gc");
        lua_pushcfunction(L, &InstanceToString);
        lua_setfield(L, -2, "__tostring");
        lua_pushcfunction(L, &InstanceEq);
        lua_setfield(L, -2, "__eq");
        lua_pushstring(L, cls->name.c_str());
        lua_setfield(L, -2, "__name");
        cls->metaRef = luaL_ref(L, LUA_REGISTRYINDEX);
    }
}

void ForgetIn(lua_State* L, const void* key) {
    StateData& data = DataOf(L);
    LuaStackGuard guard(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, data.objectsRef);
    lua_rawgetp(L, -1, key);
    // Objects the script side owns are never destroyed from outside.
    if (Box* b = ToBox(L, -1); b && b->anchor.kind != AnchorKind::Owned) {
        b->ptr = nullptr;
        if (b->anchor.forgotten)
            *b->anchor.forgotten = true; // what was reached through it goes with it
        lua_pushnil(L);
        lua_rawsetp(L, -3, key);
    }
}

namespace {

// The traceback is built as luaL_traceback builds it, in the same text, but out of
// plain strings. luaL_traceback's buffer, once it grows, is memory that only a
// to-be-closed slot or a finalizer gives back, and Lua drops both when it would call
// them at its C-stack limit, which an error after deep re-entry reaches: the buffer
// was then lost.
constexpr int kFirstLevels = 10; // levels shown before the gap in a long stack
constexpr int kLastLevels = 11;  // and after it

int LastLevel(lua_State* L) {
    lua_Debug ar;
    int low = 1;
    int high = 1;
    while (lua_getstack(L, high, &ar)) {
        low = high;
        high *= 2;
    }
    while (low < high) {
        int mid = (low + high) / 2;
        if (lua_getstack(L, mid, &ar))
            low = mid + 1;
        else
            high = mid;
    }
    return high - 1;
}

// Looks for the value at objIndex in the table on top and, levels deep, in its
// tables; when found, leaves its dotted name above the table.
bool FindField(lua_State* L, int objIndex, int levels) {
    if (levels == 0 || !lua_istable(L, -1))
        return false;
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        if (lua_type(L, -2) == LUA_TSTRING) {
            if (lua_rawequal(L, objIndex, -1)) {
                lua_pop(L, 1); // the key is the name
                return true;
            }
            if (FindField(L, objIndex, levels - 1)) {
                lua_pushliteral(L, "."); // key, table, inner name -> key "." inner name
                lua_replace(L, -3);
                lua_concat(L, 3);
                return true;
            }
        }
        lua_pop(L, 1);
    }
    return false;
}

// The function's name among the loaded modules ("string.rep", a global without "_G.").
bool PushGlobalFunctionName(lua_State* L, lua_Debug* ar) {
    int top = lua_gettop(L);
    lua_getinfo(L, "f", ar);
    lua_getfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    luaL_checkstack(L, 6, "not enough stack");
    if (!FindField(L, top + 1, 2)) {
        lua_settop(L, top);
        return false;
    }
    const char* name = lua_tostring(L, -1);
    if (std::strncmp(name, LUA_GNAME ".", 3) == 0) {
        lua_pushstring(L, name + 3);
        lua_remove(L, -2);
    }
    lua_copy(L, -1, top + 1);
    lua_settop(L, top + 1);
    return true;
}

void PushFunctionName(lua_State* L, lua_Debug* ar) {
    if (PushGlobalFunctionName(L, ar)) {
        lua_pushfstring(L, "function '%s'", lua_tostring(L, -1));
        lua_remove(L, -2);
    } else if (*ar->namewhat != '\0') {
        lua_pushfstring(L, "%s '%s'", ar->namewhat, ar->name);
    } else if (*ar->what == 'm') {
        lua_pushliteral(L, "main chunk");
    } else if (*ar->what != 'C') {
        lua_pushfstring(L, "function <%s:%d>", ar->short_src, ar->linedefined);
    } else {
        lua_pushliteral(L, "?");
    }
}

void PushTraceback(lua_State* L, const char* msg, int level) {
    lua_Debug ar;
    int last = LastLevel(L);
    int beforeGap = last - level > kFirstLevels + kLastLevels ? kFirstLevels : -1;
    int base = lua_gettop(L);
    if (msg) {
        lua_pushstring(L, msg);
        lua_pushliteral(L, "\n");
    }
    lua_pushliteral(L, "stack traceback:");
    while (lua_getstack(L, level++, &ar)) {
        if (beforeGap-- == 0) {
            int skipped = last - level - kLastLevels + 1;
            lua_pushfstring(L, "\n\t...\t(skipping %d levels)", skipped);
            level += skipped;
        } else {
            lua_getinfo(L, "Slnt", &ar);
            if (ar.currentline <= 0)
                lua_pushfstring(L, "\n\t%s: in ", ar.short_src);
            else
                lua_pushfstring(L, "\n\t%s:%d: in ", ar.short_src, ar.currentline);
            PushFunctionName(L, &ar);
            if (ar.istailcall)
                lua_pushliteral(L, "\n\t(...tail calls...)");
        }
        lua_concat(L, lua_gettop(L) - base);
    }
    lua_concat(L, lua_gettop(L) - base);
}

} // namespace

int Traceback(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (!msg) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING)
            return 1;
        msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    PushTraceback(L, msg, 1);
    return 1;
}

} // namespace Lua::Detail
