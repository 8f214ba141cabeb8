#pragma once

#include <functional>

#include "simulation/PhysicsPredictionBase.h"

namespace PhysicsPrediction {

class IPredictionTrajectoryDrawer;

// The guide-line simulator: runs the aimed shot from a copy of the live table while
// the player aims, under the guide line's limits (an ink budget per ball and a
// contact limit, both kept by the scene's guide-line drawer), and hands the record to
// the drawer. Only pairs of one moving and one resting ball are tested, so two moving
// balls pass through each other in the guide line.
class PhysicsPredictionTrajectory : public PhysicsPredictionBase {
public:
    // The scene's guide-line drawer; null: no ink or contact limits.
    IPredictionTrajectoryDrawer* manager = nullptr;
    // The moving and the struck ball of the current step's ball contact.
    BallListener* activeBall = nullptr;
    BallListener* passiveBall = nullptr;
    // Set by the scripts: pocket check on, and captured balls taken off the table.
    bool NeedCheckBallInPocket = false;
    bool NeedSetBallInPocket = false;
    // Called with (list index, pocket index) for a ball captured during a run.
    std::function<void(int, int)> lFuncBallInPocket;
    // Called without arguments after every run.
    std::function<void()> lFunPredictComplete;

    void Init() override;
    void ResetBeforePredic() override;
    void ResetBeforePredicFix() override;
    void OnPredictComplete(PredictionResult& prediction) override;
    // The pair is skipped when both balls were in the same at-rest state at the end of
    // the previous frame, or the other ball may no longer collide.
    bool OnBreakBallCollide(bool sleepCond, BallListener& ball) override;

    // The contact-search reset of a run.
    void ResetParams();
    // Removes the first listed ball with that id; nothing when absent.
    void RemoveBall(int id);

    // Hook slots.
    bool OnCheckBallCollide(int ballIdx, BallListener& ball);
    bool OnCheckBallCollidePocket() const { return NeedCheckBallInPocket; }
    bool OnCheckBallCollideBoundary(BallListener& ball);
    bool OnSetCollidePocketState() const { return NeedSetBallInPocket; }
    void OnBeforeCollide(int frameIndex);
    void OnCollide(int frameIndex, float dt);
    void OnBeforeUpdateBall(int ballIdx, int frameIndex);
    void OnUpdateBall(int ballIdx, int frameIndex, float dt);
    void OnBallInHole(int ballIdx, int pocketId, int frameIndex);

    // The move of this step, from the ball's position back by v·dt, crosses a cushion
    // segment or a pocket-jaw line of the table, or the ball has just entered a hole.
    bool BallCrossInBoard(const BallListener& ball, float dt) const;

private:
    bool HasEventOfBall(int ballId) const;
};

} // namespace PhysicsPrediction
