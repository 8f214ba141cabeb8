#pragma once

#include "physics/BallListener.h"

namespace Voru::Core::Physics {
class PocketListener;
}

namespace PhysicsPrediction {

// What the match simulator reports to the two-computer test-match manager while it
// simulates a shot: every contact and capture, with the in-move flag set. The
// test-match manager implements it beside IPredictionMatchManager (the signatures are
// those of the match managers' own event handlers); the simulator finds it on the scene
// root's test-match manager in that play mode only.
class IPredictionTestMatch {
public:
    using BallListener = Voru::Core::Physics::BallListener;

    virtual ~IPredictionTestMatch() = default;

    virtual void OnPhyBallHitBall(BallListener& ball, BallListener& hitBall, bool inMove) = 0;
    virtual void OnPhyBallHitBoundary(BallListener& ball, int boundaryId, bool inMove) = 0;
    virtual void OnPhyBallHitCorner(BallListener& ball, int cornerId, bool inMove) = 0;
    virtual void OnPhyBallHitInBoundary(BallListener& ball, int inboundaryId, bool inMove) = 0;
    virtual void OnPhyBallInPocket(BallListener& ball, Voru::Core::Physics::PocketListener* pocket, bool inMove) = 0;
};

} // namespace PhysicsPrediction
