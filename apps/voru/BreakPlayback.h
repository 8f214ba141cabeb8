#pragma once

// The playback side of the main job's table: the playback component with its sixteen
// live balls and ball views, joined to a BreakScene's match manager, table and shot
// simulator. It stands where the match scene root will hand playback its links.

#include <span>
#include <vector>

#include "apps/voru/BreakScene.h"
#include "physics/Mechanics/Ball.h"
#include "physics/Mechanics/IPlaybackMatchManager.h"
#include "physics/Mechanics/IPlaybackSceneRoot.h"
#include "physics/Mechanics/PhysicsManager.h"

namespace Voru::App {

class BreakPlayback : public BallVoru::Mechanics::IPlaybackSceneRoot,
                      public BallVoru::Mechanics::IPlaybackMatchManager {
public:
    explicit BreakPlayback(BreakScene& scene);
    ~BreakPlayback() override;
    BreakPlayback(const BreakPlayback&) = delete;
    BreakPlayback& operator=(const BreakPlayback&) = delete;

    BallVoru::Mechanics::PhysicsManager& Playback() { return *playback_; }
    // Puts the playback's balls and views where the scene's live table has them.
    void SyncFromScene();

    // IPlaybackSceneRoot
    IPlaybackMatchManager* GetPlaybackGame() override { return this; }
    IPlaybackMatchManager* GetPlaybackGameAiBattle() override { return this; }
    std::span<BallVoru::Mechanics::Ball* const> GetSceneBalls() override { return views_; }
    Engine::Transform* GetBallsRoot() override { return ballsRoot_; }
    Engine::float3 GetRootPosition() override { return scene_.Root().RootPos; }

    // IPlaybackMatchManager
    PhysicsPrediction::PhysicsPredictionBase* GetPhysicsPredictionManager() override { return &scene_.Sim(); }
    PhysicsPrediction::PhysicsPredictionBase* GetPhysicsPredictionTrajectory() override { return nullptr; }
    Voru::Core::Rule::BaseGameLogic* GetGameLogic() override { return scene_.Game().GameLogic.get(); }
    Voru::Core::Physics::TableDataController* GetTableDataController() override {
        return scene_.Game().TableDataController_.get();
    }
    BallVoru::Mechanics::PhysicsManager* GetPlayback() override { return playback_; }
    std::span<BallVoru::Mechanics::Ball* const> GetBallViews() override { return views_; }

private:
    BreakScene& scene_;
    Engine::GameObject* object_ = nullptr;
    Engine::Transform* ballsRoot_ = nullptr;
    BallVoru::Mechanics::PhysicsManager* playback_ = nullptr;
    std::vector<BallVoru::Mechanics::Ball*> views_;
};

} // namespace Voru::App
