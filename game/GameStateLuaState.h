#pragma once

// The last launcher state: hands every logic step to the script module
// "GameStateLuaState" ("StateEnter" once, then "StateUpdate"). A missing module
// leaves the state doing nothing.

#include <memory>

#include "core/Fsm/StateBase.h"
#include "platform/lua/LuaTable.h"

class GameLauncher;

class GameStateLuaState : public Velmo::Fsm::StateBase<GameLauncher> {
public:
    static constexpr const char* MODULE = "GameStateLuaState";

    void Enter(const Velmo::Fsm::StateParams& parameters) override;
    void Update() override;
    void End() override {}

    std::unique_ptr<Lua::LuaTable> luaTable;
};
