#pragma once

#include "physics/BallListener.h"

namespace Voru::Core::Physics {
class PocketListener;
}

namespace PhysicsPrediction {

// What the match simulator reports to the two-computer test-match manager while it
// simulates a shot: every contact and capture, with the in-move flag set. The
// test-match manager implements it beside IPredictionMatchManager (the names are those
// of the match managers' own event handlers); the simulator finds it on the scene
// root's test-match manager in that play mode only.
//
// The contact calls run inside the simulator's step, which keeps what it knows of the
// resting balls across them: they read the balls and change nothing but the
// implementer's own state (no ball, nothing of the simulator or its switches, no table,
// no physics constant).
class IPredictionTestMatch {
public:
    using BallListener = Voru::Core::Physics::BallListener;

    virtual ~IPredictionTestMatch() = default;

    virtual void OnPhyBallHitBall(const BallListener& ball, const BallListener& hitBall, bool inMove) = 0;
    virtual void OnPhyBallHitBoundary(const BallListener& ball, int boundaryId, bool inMove) = 0;
    virtual void OnPhyBallHitCorner(const BallListener& ball, int cornerId, bool inMove) = 0;
    virtual void OnPhyBallHitInBoundary(const BallListener& ball, int inboundaryId, bool inMove) = 0;
    virtual void OnPhyBallInPocket(const BallListener& ball, const Voru::Core::Physics::PocketListener* pocket,
                                   bool inMove) = 0;
};

} // namespace PhysicsPrediction
