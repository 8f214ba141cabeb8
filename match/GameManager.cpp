#include "match/GameManager.h"

#include "platform/engine/Time.h"

void GameManager::Awake() {
    if (instance_ == nullptr) {
        instance_ = this;
        IPredictionSceneRoot::SetCurrent(this);
    }
}

void GameManager::Start() {
    if (!game) {
        CreateGameManager();
    }
}

void GameManager::CreateGameManager() {
    // The per-mode managers derive from the base; every mode plays on it until they exist.
    game = std::make_unique<BaseVoruGameManager>();
    game->Initialize(balls);
}

Voru::Core::Physics::BallType GameManager::GetBallType(int ballId) const {
    if (ballId >= 0 && static_cast<size_t>(ballId) < balls.size() && balls[static_cast<size_t>(ballId)] != nullptr) {
        return balls[static_cast<size_t>(ballId)]->Type;
    }
    return ballId == 0 ? Voru::Core::Physics::BallType::Cue : Voru::Core::Physics::BallType::Common;
}

void GameManager::Update() {
    if (game) {
        game->OnUpdate(Engine::Time::deltaTime());
    }
}

void GameManager::OnDisable() {
    if (game) {
        game->OnDisable();
    }
}

void GameManager::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
        IPredictionSceneRoot::SetCurrent(nullptr);
    }
}
