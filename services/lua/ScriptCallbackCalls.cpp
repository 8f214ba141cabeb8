/*
 * Connects the services' ScriptCallback hooks to the running Lua state, so that native code can
 * call a script function by its path. Install must run before those hooks can reach the scripts;
 * after that each call finds the current state manager, looks up the function and runs it with the
 * given values.
 */
#include "services/lua/ScriptCallbackCalls.h"

#include <memory>
#include <string>

#include "core/Lua/LuaStateManager.h"
#include "platform/engine/Debug.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaStackGuard.h"
#include "services/ScriptCallback.h"

namespace ScriptCallbackCalls {

namespace {

// Pushes the values after BeginCall and in their given order, since Lua takes a function's
// arguments from the stack above it.
void CallWith(const Lua::LuaFunction& f, std::span<const ScriptCallback::Value> args) {
    lua_State* L = f.State();
    if (!L)
        return;
    // The guard is created before BeginCall, so its scope also covers what the call setup leaves
    // on the stack and ends on a throw as well.
    Lua::LuaStackGuard guard(L);
    const int handler = Lua::Detail::BeginCall(L, f);
    // Each value is a variant; visit picks the Push overload for the type it holds at the moment.
    for (const ScriptCallback::Value& v : args)
        std::visit([L](const auto& x) { Lua::Push(L, x); }, v);
    Lua::Detail::FinishCall(L, handler, 0, f.Name());
}

// A missing state manager or an unknown path ends the call silently, whatever the error mode. The
// mode matters only for errors raised while the function is called.
void Invoke(ScriptCallback::Errors errors, const std::string& path, std::span<const ScriptCallback::Value> args) {
    Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
    if (!host)
        return;
    std::unique_ptr<Lua::LuaFunction> f = host->GetGameLuaFunction(path);
    if (!f)
        return;
    if (errors == ScriptCallback::Errors::Propagate) {
        CallWith(*f, args); // the reference is released on the way out, also on failure
        return;
    }
    // Only Lua errors are logged and swallowed, with the path to show which callback failed; other
    // C++ exceptions still reach the caller.
    try {
        CallWith(*f, args);
    } catch (const Lua::LuaException& e) {
        Engine::Debug::LogError("[ServiceCallback] " + path + ": " + e.what());
    }
}

} // namespace

void Install() {
    ScriptCallback::Invoke() = &Invoke;
    // Ready means that a state manager exists and has finished its initialisation; the null test
    // has to come first.
    ScriptCallback::ScriptsReady() = [] {
        Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
        return host && host->HasInit;
    };
}

} // namespace ScriptCallbackCalls
