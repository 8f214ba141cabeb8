/*
 * Sets up and tears down the services that the whole game shares through one registry. Init gives
 * the registry a looper, each Add call registers a manager and keeps the returned pointer as a
 * shortcut, and RemoveAllManagers destroys the registry and clears the shortcuts. The looper sets
 * the engine's fixed time step to its own when built, and its logic step runs UI before HTTP.
 */
#include "game/GlobalManagerUtils.h"

#include "core/Fsm/FsmManager.h"
#include "core/GameManager.h"
#include "core/Lua/LuaStateManager.h"
#include "game/GameLooper.h"
#include "net/HttpManager.h"
#include "platform/engine/PhysicsWorld.h"
#include "services/BigQueryLoggerManager.h"
#include "services/FirebaseManager.h"
#include "ui/UIManager.h"

GameLooper::GameLooper() {
    Engine::PhysicsWorld::SetFixedDeltaTime(DELTA_TIME);
    Instance = this;
}

GameLooper::~GameLooper() {
    // A newer looper may have taken the slot already; an older one destroyed afterwards must not
    // clear it.
    if (Instance == this)
        Instance = nullptr;
}

void GameLooper::LogicUpdate() {
    UIManager::Instance().Update();
    HttpManager::Update();
}

void GlobalManagerUtils::Init() {
    auto* gm = Velmo::Core::GameManager::Instance();
    gm->Init();
    if (!gm->GetLooper())
        gm->SetLooper(std::make_unique<GameLooper>());
}

void GlobalManagerUtils::AddFsmManager() {
    FsmManager = Velmo::Core::GameManager::Instance()->AddManager<Velmo::Fsm::FsmManager>();
}

void GlobalManagerUtils::AddBigQueryLoggerManager() {
    BqManager = Velmo::Core::GameManager::Instance()->AddManager<Velmo::Logger::BigQueryLoggerManager>();
}

void GlobalManagerUtils::AddFirebaseManager() {
    FirebaseManager = Velmo::Core::GameManager::Instance()->AddManager<Voru::Game::FirebaseManager>();
}

void GlobalManagerUtils::AddLuaStateManager() {
    LuaStateManager = Velmo::Core::GameManager::Instance()->AddManager<Voru::Game::LuaStateManager>();
}

void GlobalManagerUtils::RemoveAllManagers() {
    if (auto* gm = Velmo::Core::GameManager::Existing(); gm && gm->Initialized())
        gm->DestroySelf();
    // Cleared even when no initialised registry was found, so no shortcut outlives its manager.
    FsmManager = nullptr;
    BqManager = nullptr;
    FirebaseManager = nullptr;
    LuaStateManager = nullptr;
}
