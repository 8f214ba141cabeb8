#pragma once

// The game's runtime client: installs the game's binding tables before the
// runtime starts, reads the scripts through LuaResLoaderUtils, and once they have
// loaded hands the start-up on through the registry's main-thread queue.

#include <functional>
#include <memory>

#include "platform/lua/LuaClient.h"

class CustomLuaClient : public Lua::LuaClient {
public:
    // Installs LuaBinderCustom and DelegateFactoryCustom as the runtime's binding hooks.
    static void BindCustom();

    // Posted to the main-thread queue when the scripts have loaded: the start-up
    // sets it to bring up the UI manager and enter the launcher state "GameStateLuaState".
    static inline std::function<void()> LoadFinishedAction;

protected:
    void Awake() override;
    std::shared_ptr<Lua::LuaFileLoader> InitLoader() override;
    void OnLoadFinished() override;
};
