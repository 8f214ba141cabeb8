/*
 * Runs a full Lua collection on the live state; the counter rises even when none exists.
 */
#include "core/Lua/LuaGarbage.h"

#include "core/Lua/LuaStateManager.h"

namespace {
int gCount = 0;
}

void LuaGarbage::Collect() {
    ++gCount;
    auto* host = Voru::Game::LuaStateManager::Current();
    if (Lua::LuaState* state = host ? host->LiveState() : nullptr)
        lua_gc(state->L(), LUA_GCCOLLECT);
}

int LuaGarbage::Count() {
    return gCount;
}
