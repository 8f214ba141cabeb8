/*
 * Fills an event with copies of the balls' states, so the balls can move on without changing it;
 * construction and reuse share one path.
 */
#include "physics/record/PredictionEvent.h"

#include "physics/BallListener.h"

namespace Voru::Core::Prediction {

PredictionEvent::PredictionEvent(int ballId_, BallEventType eventType_, int targetId_, float deltaTime_,
                                 const BallListener* ball1, const BallListener* ball2) {
    // On a new event, the fields of a null ball keep their member defaults.
    Update(ballId_, eventType_, targetId_, deltaTime_, ball1, ball2);
}

void PredictionEvent::Update(int ballId_, BallEventType eventType_, int targetId_, float deltaTime_,
                             const BallListener* ball1, const BallListener* ball2) {
    ballId = ballId_;
    eventType = eventType_;
    targetId = targetId_;
    deltaTime = deltaTime_;
    if (ball1 != nullptr) {
        ball1PhysicsPos = ball1->PhysicsPosition;
        ball1Rot = ball1->rot;
        ball1Velocity = ball1->v;
        ball1W = ball1->w;
    }
    if (ball2 != nullptr) {
        ball2PhysicsPos = ball2->PhysicsPosition;
        ball2Rot = ball2->rot;
        ball2Velocity = ball2->v;
        ball2W = ball2->w;
    }
    // A refilled event may still carry the flag from an earlier playback, and left set it would
    // read as already raised.
    haveShow = false;
}

} // namespace Voru::Core::Prediction
