#pragma once

#include "physics/BallListener.h"
#include "platform/math/Math.h"

namespace Voru::Core::Prediction {
class PredictionResult;
}

namespace PhysicsPrediction {

// What the guide-line simulator calls on the scene's guide-line drawer during a run:
// the ink and contact-limit bookkeeping that may stop a simulated ball, and the
// finished record to draw. The drawer (TrajectoryManager) implements it and registers
// itself while it lives; Current() is null when the scene has none, and the guide
// line then runs without ink or contact limits.
class IPredictionTrajectoryDrawer {
public:
    using BallListener = Voru::Core::Physics::BallListener;

    virtual ~IPredictionTrajectoryDrawer() = default;

    // Velocity of the moving ball just before the ball contact being handled.
    virtual void SetActiveBallV(Engine::float3 v) = 0;
    // The ink budget as a length.
    virtual float GetDrawLengthByInk(float Ink) const = 0;
    virtual void ResetBeforePredic() = 0;
    virtual void OnUpdateBall(BallListener& ball, int frameIndex) = 0;
    virtual void OnCollideBall(BallListener& activeBall, BallListener& passiveBall, int frameIndex) = 0;
    virtual void OnCollideBoundary(BallListener& ball, int frameIndex) = 0;
    virtual void OnCollideCorner(BallListener& ball, int frameIndex) = 0;
    virtual void OnCollideInBoundary(BallListener& ball, int frameIndex) = 0;
    virtual void ShowPrediction(const Voru::Core::Prediction::PredictionResult& prediction) = 0;

    static IPredictionTrajectoryDrawer* Current() { return current_; }
    // The drawer calls this when it wakes (itself) and when it goes (null).
    static void SetCurrent(IPredictionTrajectoryDrawer* drawer) { current_ = drawer; }

private:
    static inline IPredictionTrajectoryDrawer* current_ = nullptr;
};

} // namespace PhysicsPrediction
