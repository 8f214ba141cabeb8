/*
 * Creates, runs and closes a Lua state and loads its scripts through the state's loader. The
 * constructor stores the owner pointer in the lua_State, sets up the weak identity table, swaps in
 * its own searcher and print, and only then adds the state to LiveStates(). The asset root and
 * ForgetObject walk that process-wide list, and Close() takes the state off it before lua_close.
 * Running code follows one pattern: stack guard, traceback handler, protected call, then a
 * LuaException or a referenced result. Path lookups turn script errors into nil, whereas DoString,
 * DoFile and Require throw them.
 */
#include "platform/lua/LuaState.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

#include "platform/engine/AssetReferences.h"
#include "platform/engine/Debug.h"
#include "platform/lua/LuaStackGuard.h"
#include "platform/lua/detail/ClassInfo.h"
#include "platform/lua/detail/Objects.h"
#include "platform/lua/detail/Protect.h"

namespace Lua {

namespace Detail {
void ForgetIn(lua_State* L, const void* key);
} // namespace Detail

namespace {

// The constructor touches this list before it builds the asset root, so at process exit the root
// is destroyed first and does not walk a destroyed vector.
std::vector<LuaState*>& LiveStates() {
    static std::vector<LuaState*> states;
    return states;
}

LuaState::ExceptionCallback& Callback() {
    static LuaState::ExceptionCallback callback;
    return callback;
}
// Set while the exception callback runs, so ReportError can tell a nested error from a new one. A
// plain bool is enough on one thread.
bool gReportingError = false;

// The engine objects the state's scripts can still reach: after a full collection,
// every box left in the identity table is reachable.
void ReportHeldAssets(lua_State* L, int objectsRef, Engine::AssetReferences& refs) {
    // The identity table holds its boxes weakly, so garbage not yet collected would still be
    // listed. The full collection clears those entries first.
    lua_gc(L, LUA_GCCOLLECT);
    LuaStackGuard guard(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, objectsRef);
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        if (Detail::Box* b = Detail::ToBox(L, -1);
            b && b->anchor.kind == Detail::AnchorKind::Engine && Detail::LiveObject(b))
            refs.Add(b->anchor.instanceId);
        // Pops the value but leaves the key, which lua_next needs to find the following entry.
        lua_pop(L, 1);
    }
}

// What scripts hold keeps its assets: one root over every open state.
void KeepScriptAssets() {
    // A function-local static is built once, so later states share this root. The lambda walks a
    // copy of the list because Close() erases from the real one, which would invalidate the loop's
    // iterators.
    static const Engine::AssetReferences::Root root([](Engine::AssetReferences& refs) {
        const std::vector<LuaState*> states = LiveStates();
        for (LuaState* s : states) {
            // A finalizer of an earlier state's collection may have closed this one.
            const auto& live = LiveStates();
            if (std::find(live.begin(), live.end(), s) != live.end() && s->IsOpen())
                ReportHeldAssets(s->L(), s->Data().objectsRef, refs);
        }
    });
}

// package.searchers entry: modules come from the state's loader only.
int SearcherBody(lua_State* L) {
    const char* raw = lua_tostring(L, 1);
    if (!raw)
        throw LuaException("module name must be a string");
    std::string name = raw;
    LuaState* state = LuaState::Get(L);
    LuaFileLoader* loader = state ? state->Loader() : nullptr;
    if (!loader) {
        // A returned string tells require that this searcher has no such module, and it ends up in
        // the final "not found" message. A throw, as for a syntax error below, ends the require at
        // once.
        lua_pushstring(L, "\n\tno script loader is set");
        return 1;
    }
    std::optional<std::string> text = loader->ReadFile(name);
    if (!text) {
        lua_pushfstring(L, "\n\tno script file '%s' in the loader", name.c_str());
        return 1;
    }
    std::string chunk = loader->ChunkName(name);
    if (luaL_loadbuffer(L, text->data(), text->size(), chunk.c_str()) != LUA_OK) {
        // Copied before the pop, since Lua may collect the string once it is off the stack.
        std::string message = lua_tostring(L, -1);
        lua_pop(L, 1);
        throw LuaException("error loading module '" + name + "': " + message);
    }
    // The compiled chunk is already on the stack. With the chunk name as second result, require
    // passes that name to the chunk as its second argument, after the module name.
    lua_pushstring(L, chunk.c_str());
    return 2;
}

// Raises the Lua error only after the body has returned or unwound. A lua_error that jumps out of
// SearcherBody could skip the destructors of its strings.
int Searcher(lua_State* L) {
    int r = 0;
    if (!Detail::RunProtected(L, "require", [&] { r = SearcherBody(L); }))
        return lua_error(L);
    return r;
}

// print goes to the engine log, arguments joined by tabs. Joined by lua_concat, not a
// luaL_Buffer, whose grown buffer can be lost at the C-stack limit (see Traceback).
int Print(lua_State* L) {
    int n = lua_gettop(L);
    lua_pushliteral(L, "");
    for (int i = 1; i <= n; ++i) {
        if (i > 1)
            lua_pushliteral(L, "\t");
        luaL_tolstring(L, i, nullptr);
        // Folds the running text, the tab and the new piece into one string, so the stack is back
        // at n + 1 after each argument, however many there are. For print("a", 1), "" and "a" give
        // "a"; then "a", a tab and "1" are joined.
        lua_concat(L, i > 1 ? 3 : 2);
    }
    const char* text = lua_tostring(L, -1);
    // text points into the string still on the stack, so that string must not be popped before the
    // log call ends. The result is ignored, so a caught logging failure is not raised in the
    // script.
    Detail::RunProtected(L, "print", [&] { Engine::Debug::Log(text); });
    return 0;
}

} // namespace

LuaState::LuaState() {
    L_ = luaL_newstate();
    assert(L_ && "LuaState: out of memory creating the Lua state");
    *static_cast<LuaState**>(lua_getextraspace(L_)) = this;
    handle_ = std::make_shared<Detail::StateHandle>();
    handle_->L = L_;
    handle_->owner = this;
    data_ = std::make_unique<Detail::StateData>();
    luaL_openlibs(L_);

    LuaStackGuard guard(L_);
    // Weak values: the table finds the box of an object without keeping it alive. With strong
    // values no box would ever be collected, and ReportHeldAssets would count every object ever
    // pushed.
    lua_newtable(L_);
    lua_createtable(L_, 0, 1);
    lua_pushstring(L_, "v");
    lua_setfield(L_, -2, "__mode");
    lua_setmetatable(L_, -2);
    data_->objectsRef = luaL_ref(L_, LUA_REGISTRYINDEX);

    // Keep the preload searcher, replace the file and C-library searchers by the loader.
    lua_getglobal(L_, "package");
    lua_getfield(L_, -1, "searchers");
    // Stack from here: package, old searchers, preload searcher. The new table is slipped under
    // the preload searcher, which becomes entry 1; Searcher becomes entry 2. A preloaded module
    // therefore wins over a loader file of the same name.
    lua_rawgeti(L_, -1, 1);
    lua_createtable(L_, 2, 0);
    lua_insert(L_, -2);
    lua_rawseti(L_, -2, 1);
    lua_pushcfunction(L_, &Searcher);
    lua_rawseti(L_, -2, 2);
    lua_setfield(L_, -3, "searchers");

    lua_pushcfunction(L_, &Print);
    lua_setglobal(L_, "print");
    // Listed last, when objectsRef is valid, because the asset root reads it from every open state
    // in the list.
    LiveStates().push_back(this);
    KeepScriptAssets();
}

LuaState::~LuaState() {
    Close();
}

// May be called repeatedly; a second call finds L_ null and returns. The state leaves the list
// first, so finalizers that run inside lua_close cannot reach it through ForgetObject or the asset
// root. data_ is replaced only after lua_close, so it still exists for those finalizers, and
// Data() stays usable afterwards.
void LuaState::Close() {
    if (!L_)
        return;
    auto& live = LiveStates();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    lua_State* L = L_;
    // References released while the state closes must not touch its registry.
    handle_->L = nullptr;
    lua_close(L);
    L_ = nullptr;
    handle_.reset();
    data_ = std::make_unique<Detail::StateData>();
}

// Works for coroutines too, because Lua copies the main thread's extra space into each new thread.
// That is why the constructor fills it before any script can run.
LuaState* LuaState::Get(lua_State* L) {
    return L ? *static_cast<LuaState**>(lua_getextraspace(L)) : nullptr;
}

void LuaState::DoString(std::string_view code, const std::string& chunkName) {
    assert(L_ && "LuaState::DoString on a closed state");
    LuaStackGuard guard(L_);
    // The handler sits below the chunk, so its index stays valid during the call. It runs at the
    // point of the error, while the failing frames still exist for the traceback.
    lua_pushcfunction(L_, &Detail::Traceback);
    int handler = lua_gettop(L_);
    if (luaL_loadbuffer(L_, code.data(), code.size(), chunkName.c_str()) != LUA_OK)
        throw LuaException(lua_tostring(L_, -1));
    if (lua_pcall(L_, 0, 0, handler) != LUA_OK)
        throw LuaException(lua_type(L_, -1) == LUA_TSTRING ? lua_tostring(L_, -1) : "script error");
}

// Runs the file anew on each call and does not record it in package.loaded, unlike Require. A file
// that returns nothing or a non-table gives null, though it has run.
std::unique_ptr<LuaTable> LuaState::DoFile(const std::string& name) {
    assert(L_ && "LuaState::DoFile on a closed state");
    if (!loader_)
        throw LuaException("cannot run script file '" + name + "': no script loader is set");
    std::optional<std::string> text = loader_->ReadFile(name);
    if (!text)
        throw LuaException("cannot find script file '" + name + "'");
    LuaStackGuard guard(L_);
    lua_pushcfunction(L_, &Detail::Traceback);
    int handler = lua_gettop(L_);
    std::string chunk = loader_->ChunkName(name);
    if (luaL_loadbuffer(L_, text->data(), text->size(), chunk.c_str()) != LUA_OK)
        throw LuaException(lua_tostring(L_, -1));
    if (lua_pcall(L_, 0, 1, handler) != LUA_OK)
        throw LuaException(lua_type(L_, -1) == LUA_TSTRING ? lua_tostring(L_, -1) : "script error");
    if (!lua_istable(L_, -1))
        return nullptr;
    auto t = std::make_unique<LuaTable>(LuaRef::FromTop(L_));
    t->SetName(name);
    return t;
}

// Calls the global require, so a module already in package.loaded is not run again; otherwise the
// preload searcher and then Searcher are asked.
std::unique_ptr<LuaTable> LuaState::Require(const std::string& module) {
    assert(L_ && "LuaState::Require on a closed state");
    LuaStackGuard guard(L_);
    lua_pushcfunction(L_, &Detail::Traceback);
    int handler = lua_gettop(L_);
    lua_getglobal(L_, "require");
    lua_pushlstring(L_, module.data(), module.size());
    if (lua_pcall(L_, 1, 1, handler) != LUA_OK)
        throw LuaException(lua_type(L_, -1) == LUA_TSTRING ? lua_tostring(L_, -1) : "script error");
    if (!lua_istable(L_, -1))
        return nullptr;
    auto t = std::make_unique<LuaTable>(LuaRef::FromTop(L_));
    t->SetName(module);
    return t;
}

bool LuaState::ModuleExists(const std::string& module) const {
    if (!L_)
        return false;
    {
        LuaStackGuard guard(L_);
        lua_getfield(L_, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
        if (lua_istable(L_, -1) && lua_getfield(L_, -1, module.c_str()) != LUA_TNIL)
            return true;
        // Drops whatever the failed test left, one or two values, before the second table is
        // examined.
        lua_settop(L_, guard.Top());
        lua_getfield(L_, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
        if (lua_istable(L_, -1) && lua_getfield(L_, -1, module.c_str()) != LUA_TNIL)
            return true;
    }
    // Reads the whole file just to learn whether it exists, so the check costs as much as a load
    // from the loader. Nothing is compiled or run.
    return loader_ && loader_->ReadFile(module).has_value();
}

namespace {
// Walks a dotted path with ordinary indexing (metamethods included); run protected.
int WalkPath(lua_State* L) {
    // The path string stays at index 1, which keeps this pointer valid throughout the walk. For
    // "a.b" the first round looks up "a" and sets start to 2; the second finds no dot and looks up
    // "b". Keys are strings, so "list.1" looks for "1", not the integer 1.
    size_t len = 0;
    const char* path = lua_tolstring(L, 1, &len);
    lua_pushglobaltable(L);
    size_t start = 0;
    while (true) {
        const char* dot = static_cast<const char*>(std::memchr(path + start, '.', len - start));
        size_t end = dot ? static_cast<size_t>(dot - path) : len;
        // A string is stopped here as well; through its metatable "name.len" would otherwise find
        // string.len.
        if (!lua_istable(L, -1) && !lua_isuserdata(L, -1)) {
            lua_pushnil(L);
            return 1;
        }
        lua_pushlstring(L, path + start, end - start);
        lua_gettable(L, -2);
        // Drops the parent, so the stack does not grow with the depth of the path.
        lua_remove(L, -2);
        if (!dot)
            return 1;
        start = end + 1;
    }
}
} // namespace

// Leaves exactly one value on the stack either way, nil after an error, so callers just test its
// type. Needs an open state.
bool LuaState::PushPath(std::string_view path) const {
    lua_pushcfunction(L_, &WalkPath);
    lua_pushlstring(L_, path.data(), path.size());
    if (lua_pcall(L_, 1, 1, 0) != LUA_OK) {
        lua_pop(L_, 1);
        lua_pushnil(L_);
        return false;
    }
    return true;
}

// Only real functions match; a table with __call gives null.
std::unique_ptr<LuaFunction> LuaState::GetFunction(std::string_view path, bool logMiss) const {
    if (!L_)
        return nullptr;
    LuaStackGuard guard(L_);
    PushPath(path);
    if (!lua_isfunction(L_, -1)) {
        if (logMiss)
            Engine::Debug::LogWarning("[Lua] function '" + std::string(path) + "' not found");
        return nullptr;
    }
    auto f = std::make_unique<LuaFunction>(LuaRef::FromTop(L_));
    f->SetName(std::string(path));
    return f;
}

std::unique_ptr<LuaTable> LuaState::GetTable(std::string_view path, bool logMiss) const {
    if (!L_)
        return nullptr;
    LuaStackGuard guard(L_);
    PushPath(path);
    if (!lua_istable(L_, -1)) {
        if (logMiss)
            Engine::Debug::LogWarning("[Lua] table '" + std::string(path) + "' not found");
        return nullptr;
    }
    auto t = std::make_unique<LuaTable>(LuaRef::FromTop(L_));
    t->SetName(std::string(path));
    return t;
}

LuaValue LuaState::GetValue(std::string_view path) const {
    if (!L_)
        return {};
    LuaStackGuard guard(L_);
    PushPath(path);
    return Stack<LuaValue>::Check(L_, -1);
}

// Expects the value on top of the stack and consumes it. "UI.Color" is split at the last dot into
// the table path "UI" and the key "Color"; a path without a dot goes into the globals table.
void LuaState::SetPathFromTop(const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        lua_pushglobaltable(L_);
    } else {
        Detail::PushTablePath(L_, path.substr(0, dot));
    }
    std::string last = dot == std::string::npos ? path : path.substr(dot + 1);
    lua_pushlstring(L_, last.data(), last.size());
    lua_rotate(L_, -3, -1); // value table key -> table key value
    // A raw write, so a __newindex on the target table is not run.
    lua_rawset(L_, -3);
    lua_pop(L_, 1);
}

void LuaState::SetExceptionCallback(ExceptionCallback callback) {
    Callback() = std::move(callback);
}
void LuaState::ClearExceptionCallback() {
    Callback() = nullptr;
}

void LuaState::ReportError(const std::string& error) {
    if (gReportingError || !Callback()) {
        // Also the path for an error raised by the exception handler itself: a
        // handler that fails must not be called again for its own failure.
        Engine::Debug::LogError("[Lua] " + error);
        return;
    }
    gReportingError = true;
    try {
        ExceptionCallback callback = Callback(); // the handler may clear or replace it
        callback(error);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[Lua] exception handler failed: " + std::string(e.what()) +
                                "\n[Lua] original error: " + error);
    } catch (...) {
        Engine::Debug::LogError("[Lua] exception handler failed\n[Lua] original error: " + error);
    }
    // Reached after a throwing callback too, as both catch blocks swallow the exception. Left set,
    // the flag would send every later error past the callback.
    gReportingError = false;
}

// Visits every open state, since the same object may have been handed to scripts in several of
// them.
void LuaState::ForgetObject(const void* identityKey) {
    for (LuaState* s : LiveStates())
        if (s->L_)
            Detail::ForgetIn(s->L_, identityKey);
}

} // namespace Lua
