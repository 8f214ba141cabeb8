/*
 * Connects a computer player's search to the rest of the game: it starts and stops the search's
 * tasks, tells the scripts when a shot is ready, and in the two-computer match passes the shot on.
 * That last path first writes the shot to the test match's record and then hands the same values
 * to the playback component.
 */
#include "match/aibattle/AIListener.h"

#include "core/CoroutineManager.h"
#include "core/Lua/LuaStateManager.h"
#include "match/GameManager.h"
#include "match/aibattle/AiBattleGameManager.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/Debug.h"
#include "playback/PhysicsManager.h"
#include "rules/PlayModeController.h"

Engine::Coroutine AIListener::StartTask(Engine::Routine routine) {
    return Velmo::Core::CoroutineManager::Instance()->StartCoroutine(std::move(routine));
}

void AIListener::StopTask(Engine::Coroutine handle) {
    if (auto* host = Velmo::Core::CoroutineManager::Existing()) {
        host->StopCoroutine(handle);
    }
}

void AIListener::OnAIShot() {
    Voru::Game::LuaStateManager* host = Voru::Game::LuaStateManager::Current();
    if (host == nullptr || !host->HasInit) {
        return;
    }
    if (auto f = host->GetGameLuaFunction("GameLogicManager.AIShot")) {
        f->Call();
    }
}

void AIListener::TwoAiBattleCalcResult(float I, float x, float z, float phi, float pivotx, float pivotz,
                                       float deviation, std::int64_t randSeed) {
    using Voru::Core::Rule::PlayMode;
    using Voru::Core::Rule::PlayModeController;
    if (PlayModeController::playMode != PlayMode::TwoAiBattle) {
        return;
    }
    GameManager* root = GameManager::Instance();
    if (root == nullptr || root->physicsManager == nullptr) {
        Engine::Debug::LogError("[AiBattle] the test match has no playback component; the shot is not fired");
        return;
    }
    // The record is written before the shot is started, because the end-of-shot handling reads it
    // for its report. Force is stored as a share of the base force: half the base force gives 0.5,
    // and a base of 0 gives 0 instead of a division by zero.
    if (auto* test = dynamic_cast<AiBattleGameManager*>(root->gameAiBattle.get())) {
        const int force = Voru::Core::Physics::PhysicsStaticParams::BaseForceValue;
        test->SetLogShotParam(pivotx, pivotz, force != 0 ? I / static_cast<float>(force) : 0.0f, deviation, x, z);
    }
    root->physicsManager->StartPhyShot(I, x, z, phi, {pivotx, pivotz}, deviation, randSeed);
}
