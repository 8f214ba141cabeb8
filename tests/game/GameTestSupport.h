#pragma once

// A registry with the shared task host, the phone side reset and the game's
// services back to their start; "UISystem/2DCanvas" exists, kept across loads.

#include "core/CoroutineManager.h"
#include "game/SceneLoadManager.h"
#include "game/VoruHotfixManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Canvas.h"
#include "services/BigQueryLoggerManager.h"
#include "tests/core/NativeTestSupport.h"
#include "update/HotFixManager.h"
#include "update/UICheckHotfix.h"

namespace GameTest {

inline void ResetGame() {
    SceneLoadManager::Reset();
    VoruHotfixManager::Instance()->Clear();
    VoruHotfixManager::StoreUrl.clear();
    Velmo::Resources::HotFixManager::Instance().Reset();
    UICheckHotfix::Instance().Reset();
    Velmo::Logger::BigQueryLoggerManager::Records().Clear();
}

class Game : public CoreTest::Phone {
protected:
    void SetUp() override {
        CoreTest::Phone::SetUp();
        ResetGame();
        Velmo::Core::CoroutineManager::Instance();
        auto* ui = Engine::GameObject::Create("UISystem");
        Engine::GameObject::Create("2DCanvas", &ui->transform())->AddComponent<Engine::Canvas>();
        Engine::SceneManager::DontDestroyOnLoad(ui);
    }
    void TearDown() override {
        ResetGame();
        CoreTest::Phone::TearDown();
    }
};

} // namespace GameTest
