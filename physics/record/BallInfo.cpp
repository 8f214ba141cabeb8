#include "physics/record/BallInfo.h"

#include "physics/BallListener.h"

namespace Voru::Core::Prediction {

BallInfo::BallInfo(const BallListener& ball) {
    Update(ball);
}

void BallInfo::Update(Engine::float3 physicsPosition_, Engine::quaternion rot_, Engine::float3 v, Engine::float3 w_) {
    physicsPosition = physicsPosition_;
    rot = rot_;
    velocity = v;
    w = w_;
}

bool BallInfo::IsSleep() const {
    // Component tests rather than a float length, which would call a tiny motion
    // (squares underflowing to zero) asleep.
    return velocity.x == 0.0f && velocity.y == 0.0f && velocity.z == 0.0f && w.x == 0.0f && w.y == 0.0f && w.z == 0.0f;
}

} // namespace Voru::Core::Prediction
