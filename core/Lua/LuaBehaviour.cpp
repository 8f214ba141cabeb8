/*
 * Forwards a component's engine callbacks to a Lua module table chosen by its runtime class name.
 * A successful Awake is what fills luaTable, and the later callbacks do nothing while it is
 * invalid.
 */
#include "core/Lua/LuaBehaviour.h"

#include <typeinfo>

#include "core/Lua/LuaStateManager.h"
#include "platform/engine/TypeName.h"

std::string LuaBehaviour::ModuleName() const {
    std::string name = Engine::TypeName(typeid(*this));
    // A name with no dot is kept whole: "Game.CameraController" and "CameraController" both give
    // "LCameraController".
    size_t dot = name.rfind('.');
    return "L" + (dot == std::string::npos ? name : name.substr(dot + 1));
}

void LuaBehaviour::Awake() {
    auto* host = Voru::Game::LuaStateManager::Current();
    Lua::LuaState* state = host ? host->LiveState() : nullptr;
    if (!state)
        return;
    std::string module = ModuleName();
    if (!state->ModuleExists(module))
        return;
    if (auto table = state->Require(module)) {
        luaTable = std::move(*table);
        luaTable.Call("Awake", gameObject());
    }
}

void LuaBehaviour::Update() {
    if (luaTable.IsValid())
        luaTable.Call("Update");
}

void LuaBehaviour::OnDestroy() {
    if (luaTable.IsValid())
        luaTable.Call("OnDestroy");
    luaTable.Dispose();
}
