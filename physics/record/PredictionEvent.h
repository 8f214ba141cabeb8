#pragma once

#include "physics/record/BallEventType.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {
class BallListener;
}

namespace Voru::Core::Prediction {

using Physics::BallListener;

// One event of a recorded shot, with the states of the balls involved when it was made.
// Event objects belong to their simulator's event list and are refilled in place from
// shot to shot; the frames only point at them.
class PredictionEvent {
public:
    int ballId = 0; // the ball the event is about
    BallEventType eventType = BallEventType::BallHitBall;
    int targetId = 0;       // the other ball, cushion run, corner, jaw edge or pocket
    float deltaTime = 0.0f; // seconds into its frame
    Engine::float3 ball1PhysicsPos;
    Engine::quaternion ball1Rot;
    Engine::float3 ball1Velocity;
    Engine::float3 ball1W;
    Engine::float3 ball2PhysicsPos;
    Engine::quaternion ball2Rot;
    Engine::float3 ball2Velocity;
    Engine::float3 ball2W;
    bool haveShow = false; // set by playback once raised

    PredictionEvent() = default;
    PredictionEvent(int ballId_, BallEventType eventType_, int targetId_, float deltaTime_, const BallListener* ball1,
                    const BallListener* ball2);

    // A missing ball leaves its four fields as they were (on a reused event: its last use).
    void Update(int ballId_, BallEventType eventType_, int targetId_, float deltaTime_, const BallListener* ball1,
                const BallListener* ball2);
};

} // namespace Voru::Core::Prediction
