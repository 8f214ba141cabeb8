#pragma once

// What playback and the ball views read of the scene root of a match: its match
// managers, its ball views, the parent of the views and the table root's position.
// The scene root registers itself while it lives; Current() is null otherwise, and
// playback then does nothing that needs the match.

#include <span>

#include "platform/math/Math.h"
#include "rules/PlayModeController.h"

namespace Engine {
class Transform;
}

namespace BallVoru::Mechanics {

class Ball;
class IPlaybackMatchManager;
class PhysicsManager;

class IPlaybackSceneRoot {
public:
    virtual ~IPlaybackSceneRoot() = default;

    // The current match manager (game), and the two-computer test-match manager
    // (gameAiBattle, null outside that mode).
    virtual IPlaybackMatchManager* GetPlaybackGame() = 0;
    virtual IPlaybackMatchManager* GetPlaybackGameAiBattle() = 0;
    // The scene's ball views, index = ball id.
    virtual std::span<Ball* const> GetSceneBalls() = 0;
    virtual Engine::Transform* GetBallsRoot() = 0;
    // World position of the table root.
    virtual Engine::float3 GetRootPosition() = 0;
    // A ball view or the playback component is being destroyed (its OnDestroy; the memory
    // goes later): the scene root and its match managers drop every link to it.
    virtual void ForgetBallView(Ball& view) = 0;
    virtual void ForgetPlayback(PhysicsManager& playback) = 0;

    static IPlaybackSceneRoot* Current() { return current_; }
    // The current scene root's match manager; null without a scene root.
    static IPlaybackMatchManager* CurrentGame() { return current_ ? current_->GetPlaybackGame() : nullptr; }
    // The match manager of the current play mode: the test match's in the two-computer
    // mode, the current one otherwise; null without a scene root.
    static IPlaybackMatchManager* CurrentModeGame() {
        if (!current_)
            return nullptr;
        using Voru::Core::Rule::PlayMode;
        using Voru::Core::Rule::PlayModeController;
        return PlayModeController::playMode == PlayMode::TwoAiBattle ? current_->GetPlaybackGameAiBattle()
                                                                     : current_->GetPlaybackGame();
    }
    static void SetCurrent(IPlaybackSceneRoot* root) { current_ = root; }

private:
    static inline IPlaybackSceneRoot* current_ = nullptr;
};

} // namespace BallVoru::Mechanics
