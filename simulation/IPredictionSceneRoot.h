#pragma once

#include "physics/BallType.h"
#include "rules/PlayModeController.h"

namespace PhysicsPrediction {

class IPredictionMatchManager;

// What a simulator reads of the scene root of a match: the scene's balls (count and
// kinds) and the match manager, or the two-computer test-match manager in that play
// mode. The scene root registers itself while it lives; Current() is null when no
// scene root exists, and the simulators test for that.
class IPredictionSceneRoot {
public:
    virtual ~IPredictionSceneRoot() = default;

    virtual int GetBallCount() const = 0;
    virtual Voru::Core::Physics::BallType GetBallType(int ballId) const = 0;
    virtual IPredictionMatchManager* GetGame() = 0;
    virtual IPredictionMatchManager* GetGameAiBattle() = 0;

    static IPredictionSceneRoot* Current() { return current_; }
    // The match manager of the current play mode: the test match's in the two-computer
    // mode, the current one otherwise; null without a scene root.
    static IPredictionMatchManager* CurrentModeGame() {
        if (!current_)
            return nullptr;
        using Voru::Core::Rule::PlayMode;
        using Voru::Core::Rule::PlayModeController;
        return PlayModeController::playMode == PlayMode::TwoAiBattle ? current_->GetGameAiBattle()
                                                                     : current_->GetGame();
    }
    // The scene root calls this when it wakes (itself) and when it goes (null).
    static void SetCurrent(IPredictionSceneRoot* root) { current_ = root; }

private:
    static inline IPredictionSceneRoot* current_ = nullptr;
};

} // namespace PhysicsPrediction
