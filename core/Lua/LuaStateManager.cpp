/*
 * Controls the lifetime of the script client and gives native code access to its state. Init
 * creates the client, and OnLuaClientInitFinished later records the state, client and looper.
 * Lookups go through LiveState, which checks the stored pointer against the client. OnDestroy and
 * DestroyLuaState both clear the stored pointers and unsubscribe, but only the latter also removes
 * the manager from the registry.
 */
#include "core/Lua/LuaStateManager.h"

#include "core/GameManager.h"
#include "core/Lua/CustomLuaClient.h"
#include "platform/engine/SceneManager.h"

namespace Voru::Game {

// The subscribed lambda captures this, so the subscription must not outlive the object.
LuaStateManager::~LuaStateManager() {
    Unsubscribe();
}

LuaStateManager* LuaStateManager::Current() {
    auto* gm = Velmo::Core::GameManager::Existing();
    if (!gm || !gm->Initialized())
        return nullptr;
    return gm->GetManager<LuaStateManager>();
}

void LuaStateManager::Init() {
    // Also while the first client is still loading: one client per host.
    if (HasInit || _gameObject)
        return;
    // Subscribed before the client is added, so a finish signalled during AddComponent is not
    // missed.
    initToken_ = Lua::LuaClient::OnInitFinished.Subscribe([this] { OnLuaClientInitFinished(); });
    Engine::GameObject* go = Engine::GameObject::Create("LuaClient");
    _luaClient = go->AddComponent<CustomLuaClient>();
    Engine::SceneManager::DontDestroyOnLoad(go);
    _gameObject = go;
}

void LuaStateManager::OnLuaClientInitFinished() {
    LuaState = Lua::LuaClient::GetMainState();
    auto* client = dynamic_cast<CustomLuaClient*>(Lua::LuaClient::Instance());
    // A client of another type is stored as null, and LiveState then gives null although HasInit
    // becomes true.
    _luaClient = client;
    if (client) {
        _luaLooper = client->Looper();
        if (_luaLooper)
            _luaLooper->EnableInterUpdate = true;
    }
    HasInit = true;
}

Lua::LuaState* LuaStateManager::LiveState() const {
    CustomLuaClient* client = _luaClient.Get();
    // Comparing with the client's own state keeps an old pointer from being handed out once the
    // client has dropped or replaced it.
    if (!LuaState || !client || client->State() != LuaState)
        return nullptr;
    return LuaState;
}

CustomLuaClient* LuaStateManager::LuaClient() const {
    return _luaClient.Get();
}

std::unique_ptr<Lua::LuaFunction> LuaStateManager::GetGameLuaFunction(std::string_view fullPath) {
    Lua::LuaState* state = LiveState();
    return state ? state->GetFunction(fullPath, true) : nullptr;
}

std::unique_ptr<Lua::LuaTable> LuaStateManager::GetGameLuaTable(std::string_view fullPath) {
    Lua::LuaState* state = LiveState();
    return state ? state->GetTable(fullPath, true) : nullptr;
}

Lua::LuaValue LuaStateManager::GetGameLuaTableValue(const Lua::LuaTable* table, std::string_view field) {
    if (!table || field.empty())
        return {};
    return (*table)[field];
}

void LuaStateManager::CallFocus(bool hasFocus) {
    if (!LiveState())
        return;
    if (auto f = GetGameLuaFunction("OnApplicationFocus"))
        f->Call(hasFocus);
}

void LuaStateManager::OnPause() {
    CallFocus(false);
}
void LuaStateManager::OnResume() {
    CallFocus(true);
}
void LuaStateManager::Update(std::uint32_t) {}

void LuaStateManager::Unsubscribe() {
    // A zero token means no subscription, so OnDestroy, DestroyLuaState and the destructor can
    // each call this in turn.
    if (initToken_) {
        Lua::LuaClient::OnInitFinished.Unsubscribe(initToken_);
        initToken_ = 0;
    }
}

void LuaStateManager::OnDestroy() {
    Unsubscribe();
    HasInit = false;
    LuaState = nullptr;
    _luaLooper = nullptr;
    if (Engine::GameObject* go = _gameObject.Get())
        Engine::Object::Destroy(go);
}

void LuaStateManager::DestroyLuaState() {
    CustomLuaClient* client = _luaClient.Get();
    if (!client)
        return;
    // Cleared before the client is destroyed, so code running during the teardown already finds
    // LiveState null.
    HasInit = false;
    LuaState = nullptr;
    _luaLooper = nullptr;
    Unsubscribe();
    // At once, not at the end of the frame: the runtime is closed when this returns.
    Engine::Object::DestroyImmediate(client);
    // Last: the registry may free this manager here.
    if (auto* gm = Velmo::Core::GameManager::Existing(); gm && gm->Initialized())
        gm->RemoveManager<LuaStateManager>();
}

} // namespace Voru::Game
