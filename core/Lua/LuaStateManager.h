#pragma once

// The script host: the registry's manager of the Lua runtime. Init creates the
// scene object "LuaClient" with the runtime client; once the client has loaded the
// start-up scripts, HasInit is true, LuaState is set and the per-frame script
// update runs. Native code calls scripts through GetGameLuaFunction by dotted name,
// calls only what it found, and lets the handle go afterwards; until the runtime
// is up every lookup gives null.

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/IManager.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/LuaLooper.h"
#include "platform/lua/LuaState.h"

class CustomLuaClient;

namespace Voru::Game {

class LuaStateManager : public Velmo::Core::IManager {
public:
    ~LuaStateManager() override;

    // The registry's LuaStateManager, or null (no registry, or none registered).
    static LuaStateManager* Current();

    // True once the runtime has finished loading the scripts.
    bool HasInit = false;
    // The main script state; null until then (and again after DestroyLuaState).
    Lua::LuaState* LuaState = nullptr;

    void Init() override;
    void Update(std::uint32_t currentFrameCount) override;
    void OnPause() override;
    void OnResume() override;
    void OnDestroy() override;

    void OnLuaClientInitFinished();
    void InitLuaMacroSetting() {}

    std::unique_ptr<Lua::LuaFunction> GetGameLuaFunction(std::string_view fullPath);
    std::unique_ptr<Lua::LuaTable> GetGameLuaTable(std::string_view fullPath);
    // table[field]; nil for no table or an empty field name.
    static Lua::LuaValue GetGameLuaTableValue(const Lua::LuaTable* table, std::string_view field);

    // Removes this manager from the registry and closes the runtime at once (restart).
    // The manager is gone when this returns.
    void DestroyLuaState();

    CustomLuaClient* LuaClient() const;
    Lua::LuaLooper* LuaLooper() const { return LiveState() ? _luaLooper : nullptr; }
    Engine::GameObject* ClientObject() const { return _gameObject.Get(); }

    // The state while its client lives; null once the client is gone, also when it
    // was destroyed behind the host's back (LuaState then still holds the old pointer).
    Lua::LuaState* LiveState() const;

private:
    void Unsubscribe();
    void CallFocus(bool hasFocus);

    Engine::Ref<CustomLuaClient> _luaClient;
    Lua::LuaLooper* _luaLooper = nullptr;
    Engine::Ref<Engine::GameObject> _gameObject;
    Engine::Event<>::Token initToken_ = 0;
};

} // namespace Voru::Game
