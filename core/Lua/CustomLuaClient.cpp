/*
 * Starts the Lua runtime with the game's hooks in place and keeps the script functions that read
 * files on the client's own loader. Awake installs the binding hooks, lets the base class start
 * up, then replaces dofile and loadfile and clears package.loadlib in the state. When loading
 * finishes, the follow-up action goes to the host's main-thread queue if the host is initialised,
 * or runs at once.
 */
#include "core/Lua/CustomLuaClient.h"

#include "core/GameManager.h"
#include "core/Lua/DelegateFactoryCustom.h"
#include "core/Lua/LuaBinderCustom.h"
#include "core/Lua/LuaResLoaderUtils.h"
#include "platform/lua/DelegateFactory.h"
#include "platform/lua/LuaBinder.h"
#include "platform/lua/LuaState.h"

void CustomLuaClient::BindCustom() {
    Lua::LuaBinder::BindAction = &LuaBinderCustom::Bind;
    Lua::LuaBinder::BindBaseAction = &LuaBinderCustom::BindBase;
    Lua::DelegateFactory::RegisterAction = &DelegateFactoryCustom::Register;
}

namespace {

// dofile and loadfile read through the state's loader (module names, as require), so a
// script reads no file outside the script folder.
int LoadThroughLoader(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    Lua::LuaState* state = Lua::LuaState::Get(L);
    Lua::LuaFileLoader* loader = state ? state->Loader() : nullptr;
    std::optional<std::string> text = loader ? loader->ReadFile(name) : std::nullopt;
    if (!text) {
        lua_pushnil(L);
        lua_pushfstring(L, "cannot open %s", name);
        return 2;
    }
    const std::string chunk = loader->ChunkName(name);
    if (luaL_loadbuffer(L, text->data(), text->size(), chunk.c_str()) != LUA_OK) {
        // The error text is already on top, so nil is slid beneath it to give Lua's usual pair of
        // nil and message.
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    return 1;
}

int LoadFile(lua_State* L) {
    lua_settop(L, 1);
    return LoadThroughLoader(L);
}

int DoFile(lua_State* L) {
    lua_settop(L, 1);
    if (LoadThroughLoader(L) != 1)
        return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    // Slot 1 still holds the file name, so a chunk returning three values leaves the top at 4 and
    // yields 3.
    return lua_gettop(L) - 1;
}

} // namespace

void CustomLuaClient::Awake() {
    BindCustom();
    Lua::LuaClient::Awake();
    if (Lua::LuaState* state = State()) {
        lua_State* L = state->L();
        lua_pushcfunction(L, &DoFile);
        lua_setglobal(L, "dofile");
        lua_pushcfunction(L, &LoadFile);
        lua_setglobal(L, "loadfile");
        lua_getglobal(L, "package");
        lua_pushnil(L);
        lua_setfield(L, -2, "loadlib");
        lua_pop(L, 1);
    }
}

std::shared_ptr<Lua::LuaFileLoader> CustomLuaClient::InitLoader() {
    return std::make_shared<LuaResLoaderUtils>();
}

void CustomLuaClient::OnLoadFinished() {
    Lua::LuaClient::OnLoadFinished();
    auto action = [] {
        // LoadFinishedAction is read when this runs, so one set after posting still counts.
        if (LoadFinishedAction)
            LoadFinishedAction();
    };
    auto* gm = Velmo::Core::GameManager::Existing();
    if (gm && gm->Initialized())
        gm->DoActionInMainThread(action);
    else
        action();
}
