#pragma once

#include <span>

#include "physics/BallListener.h"

namespace PhysicsPrediction {

// What a simulator reads of the playback component that shows the live table: its own
// balls (index = ball id) and the balls still in play, in its order. The playback
// component implements it; the simulators copy from it before a shot.
class IPredictionPlayback {
public:
    virtual ~IPredictionPlayback() = default;

    virtual std::span<Voru::Core::Physics::BallListener* const> GetBallsListener() const = 0;
    virtual std::span<Voru::Core::Physics::BallListener* const> GetNotInHoleBallsList() const = 0;
};

} // namespace PhysicsPrediction
