#pragma once

// What playback and the ball views read of a match manager beyond what the simulators
// read (IPredictionMatchManager): the match's simulators, its ball views and the test
// match's shot log. The match managers implement both interfaces; the methods that
// share a name and signature with IPredictionMatchManager are one override.

#include <cstdint>
#include <span>

#include "platform/math/Math.h"

namespace Voru::Core::Physics {
class BallListener;
class TableDataController;
} // namespace Voru::Core::Physics
namespace Voru::Core::Rule {
class BaseGameLogic;
}
namespace PhysicsPrediction {
class PhysicsPredictionBase;
}

namespace BallVoru::Mechanics {

class Ball;
class PhysicsManager;

class IPlaybackMatchManager {
public:
    virtual ~IPlaybackMatchManager() = default;

    // The match simulator whose shots are played back; null until the match is set up.
    virtual PhysicsPrediction::PhysicsPredictionBase* GetPhysicsPredictionManager() = 0;
    // The guide-line simulator; null where the match has none.
    virtual PhysicsPrediction::PhysicsPredictionBase* GetPhysicsPredictionTrajectory() = 0;
    virtual Voru::Core::Rule::BaseGameLogic* GetGameLogic() = 0;
    virtual Voru::Core::Physics::TableDataController* GetTableDataController() = 0;
    // The manager's playback component.
    virtual PhysicsManager* GetPlayback() = 0;
    // The ball views the manager drives, index = ball id.
    virtual std::span<Ball* const> GetBallViews() = 0;
    // The two-computer test match logs every shot before it is simulated; other
    // managers log nothing.
    virtual void AppendShotLog(std::span<Voru::Core::Physics::BallListener* const> /*balls*/, float /*I*/, float /*x*/,
                               float /*z*/, float /*phi*/, Engine::float2 /*cue*/, float /*deviation*/,
                               std::int64_t /*randSeed*/) {}
};

} // namespace BallVoru::Mechanics
