#pragma once

#include "physics/BallListener.h"
#include "platform/math/Math.h"

namespace Voru::Core::Prediction {

using Physics::BallListener;

// The state of one ball in one recorded frame.
class BallInfo {
public:
    bool ballIsOut = false;
    Engine::float3 physicsPosition; // table units, y = 0
    Engine::float3 velocity;        // units per second
    Engine::float3 w;               // degrees per second
    Engine::quaternion rot;

    BallInfo() = default;
    BallInfo(const BallInfo& info) = default;
    BallInfo& operator=(const BallInfo& info) = default;
    explicit BallInfo(const BallListener& ball);

    // All five fields from the ball (inline: every recorded frame does it for every ball).
    void Update(const BallListener& ball) {
        ballIsOut = ball.ballIsOut;
        physicsPosition = ball.PhysicsPosition;
        velocity = ball.v;
        w = ball.w;
        rot = ball.rot;
    }
    // Four fields; ballIsOut stays.
    void Update(Engine::float3 physicsPosition_, Engine::quaternion rot_, Engine::float3 v, Engine::float3 w_);
    void CopyTo(BallInfo& target) const { target = *this; }

    // No linear or angular motion at all (every component exactly zero, vertical included).
    bool IsSleep() const;

    bool operator==(const BallInfo&) const = default;
};

static_assert(sizeof(BallInfo) == 56, "BallInfo: flag, three float3 and a quaternion");

} // namespace Voru::Core::Prediction
