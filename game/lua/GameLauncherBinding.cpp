#include "game/lua/GameLauncherBinding.h"

#include <memory>

#include "core/GameManager.h"
#include "core/Lua/LuaStateManager.h"
#include "game/GameLauncher.h"
#include "game/GameLooper.h"
#include "game/GameStateLuaState.h"
#include "game/GlobalManagerUtils.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaState.h"

namespace {

using S = const std::string&;

// The module's functions are looked up at each call; a module of a closed state does
// nothing.
std::optional<GameStateLuaState::ScriptModule> RequireModule(const std::string& name) {
    Voru::Game::LuaStateManager* host = GlobalManagerUtils::LuaStateManager;
    Lua::LuaState* state = host ? host->LiveState() : nullptr;
    if (!state || !state->ModuleExists(name))
        return std::nullopt;
    std::shared_ptr<Lua::LuaTable> module = state->Require(name);
    if (!module)
        return std::nullopt;
    auto call = [module](const char* function) {
        return [module, function] {
            if (module->IsValid())
                module->Call(function);
        };
    };
    return GameStateLuaState::ScriptModule{call("StateEnter"), call("StateUpdate")};
}

} // namespace

void GameLauncherBinding::Bind(Lua::LuaState& state) {
    GameStateLuaState::RequireModule = &RequireModule;

    Lua::LuaClass<GameLooper>(state, "GameLooper")
        .StaticField("isTest", &GameLooper::isTest)
        .StaticField("isAddLog", &GameLooper::isAddLog)
        .StaticField("isHotUpdateTest", &GameLooper::isHotUpdateTest)
        .StaticField("serverType", &GameLooper::serverType)
        .StaticMethod("IsInDevelop", &GameLooper::IsInDevelop)
        .StaticMethod("GetCurrentServerType", &GameLooper::GetCurrentServerType);

    Lua::LuaClass<GameLauncher>(state, "GameLauncher")
        .StaticMethod("GetIsRestart",
                      [] { return GameLauncher::Instance() && GameLauncher::Instance()->GetIsRestart(); })
        .StaticMethod("GetCurrentStateName",
                      [] {
                          GameLauncher* l = GameLauncher::Instance();
                          return l && l->StateMachine ? l->StateMachine->GetCurrentStateName() : std::string();
                      })
        .StaticMethod("ChangeState",
                      [](S name) {
                          // Posted: a state change from a script would end the state calling it.
                          Velmo::Core::GameManager::Instance()->DoActionInMainThread([name = std::string(name)] {
                              GameLauncher* l = GameLauncher::Instance();
                              if (l && l->StateMachine)
                                  l->StateMachine->ChangeState(name);
                          });
                      })
        .StaticMethod("ChangeStateDelay",
                      [](S name) {
                          GameLauncher* l = GameLauncher::Instance();
                          if (l && l->StateMachine)
                              l->StateMachine->ChangeStateDelay(name);
                      })
        .StaticMethod("InitAttListener",
                      [] {
                          if (GameLauncher* l = GameLauncher::Instance())
                              l->InitAttListener();
                      })
        .StaticMethod("OnRequestATTPermissionFinished", [](S result) {
            if (GameLauncher* l = GameLauncher::Instance())
                l->OnRequestATTPermissionFinished(result);
        });
}
