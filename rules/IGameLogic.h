#pragma once

#include "physics/BallListener.h"

namespace Voru::Core::Rule {

// What the simulators, playback and the match managers call on a rule object during
// and after a shot. Contacts arrive in the order they happen, the moving ball first.
class IGameLogic {
public:
    using BallListener = Voru::Core::Physics::BallListener;

    virtual ~IGameLogic() = default;

    virtual void ResetState() = 0;
    virtual void OnBallHitCushion(const BallListener& ball, int boundaryId) = 0;
    virtual void OnBallHitBoundary(const BallListener& ball, int boundaryId) = 0;
    virtual void OnBallHitInBoundary(const BallListener& ball, int inboundaryId) = 0;
    virtual void OnBallHitCorner(const BallListener& ball, int cornerId) = 0;
    virtual void OnCueBallHitBall(const BallListener& cueBall, const BallListener& ball) = 0;
    virtual void OnBallHitBall(const BallListener& ball1, const BallListener& ball2) = 0;
    virtual void OnBallInPocket(const BallListener& ball, int pocketId, bool& cueBallInPocket) = 0;
    // True when the game is over.
    virtual bool OnAllBallStop() = 0;
    virtual void OnOutOfTime() = 0;
    virtual void SetTurn(int turnId) = 0;
    virtual void ChangeTurn() = 0;
};

} // namespace Voru::Core::Rule
