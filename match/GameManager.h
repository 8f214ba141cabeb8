#pragma once

// The scene root of a match (one instance; not the framework's registry
// Velmo::Core::GameManager). It holds the scene's balls, the playback component and the
// match manager of the play mode, drives the manager every frame, and is what the
// simulators read through IPredictionSceneRoot. Instance() is null when no scene root
// exists.

#include <memory>
#include <vector>

#include "match/BaseVoruGameManager.h"
#include "physics/BallListener.h"
#include "physics/IPredictionSceneRoot.h"
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace Engine {
class Transform;
}

class GameManager : public Engine::Component, public PhysicsPrediction::IPredictionSceneRoot {
public:
    using BallListener = Voru::Core::Physics::BallListener;

    static GameManager* Instance() { return instance_; }

    // The scene's balls in id order (observed); set before the first frame.
    std::vector<BallListener*> balls;
    PhysicsPrediction::IPredictionPlayback* physicsManager = nullptr; // the playback component
    std::unique_ptr<BaseVoruGameManager> game;                        // the match manager
    std::unique_ptr<BaseVoruGameManager> gameAiBattle;                // the two-computer test match, in that mode
    Engine::float3 RootPos;
    Engine::Transform* ballsRoot = nullptr;

    // The match manager of the current play mode and rule type, initialised with the
    // scene's balls; called at the first frame, or at once by a caller that sets the
    // scene up itself.
    void CreateGameManager();

    // IPredictionSceneRoot
    int GetBallCount() const override { return static_cast<int>(balls.size()); }
    Voru::Core::Physics::BallType GetBallType(int ballId) const override;
    PhysicsPrediction::IPredictionMatchManager* GetGame() override { return game.get(); }
    PhysicsPrediction::IPredictionMatchManager* GetGameAiBattle() override { return gameAiBattle.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline GameManager* instance_ = nullptr;
};
