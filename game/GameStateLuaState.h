#pragma once

// The last launcher state: hands every logic step to the script module
// "GameStateLuaState" ("StateEnter" once, then "StateUpdate"). A missing module
// leaves the state doing nothing. The script side (loading the module, calling into
// it) is installed by the game's script binding through RequireModule.

#include <functional>
#include <optional>
#include <string>

#include "core/Fsm/StateBase.h"

class GameLauncher;

class GameStateLuaState : public Velmo::Fsm::StateBase<GameLauncher> {
public:
    static constexpr const char* MODULE = "GameStateLuaState";

    // The calls of a loaded script module; an empty one is not called.
    struct ScriptModule {
        std::function<void()> StateEnter;
        std::function<void()> StateUpdate;
    };
    // Loads a module by name from the main script state; none when it is missing or
    // no script state runs.
    inline static std::function<std::optional<ScriptModule>(const std::string& name)> RequireModule;

    void Enter(const Velmo::Fsm::StateParams& parameters) override;
    void Update() override;
    void End() override {}

    // The module "GameStateLuaState"; none when it is missing.
    std::optional<ScriptModule> luaTable;
};
