#pragma once

// Ball look-ups on the scene's ball views and the ball counts of the rule type.

#include <span>

namespace BallVoru::Mechanics {
class Ball;
}

class BallDataHelper {
public:
    using Ball = BallVoru::Mechanics::Ball;

    // The first view whose live ball is the cue ball (the black ball); null when none is,
    // or when a view or its live ball is missing.
    static Ball* GetCueBall(std::span<Ball* const> balls);
    static Ball* GetBlackBall(std::span<Ball* const> balls);
    static bool ballInPocket(const Ball& ball);
    // Balls a table holds (the simulators' ball slots).
    static constexpr int MaxBallCount = 16;

    // Cue ball and numbered balls: 10 in nine-ball, 11 in ten-ball, 16 otherwise; in the
    // star challenge the script function "GameLogicManager.ResetBallNumber" decides (11
    // when it is missing, or gives no whole number in 1..MaxBallCount: that is logged).
    static int GetCommonBallCount();
    // Barrier balls behind the numbered ones: "GameLogicManager.SetBarrierBallNumber" (0
    // when it is missing, or gives no whole number that leaves the total within
    // MaxBallCount: that is logged).
    static int GetBarrierBallCount();
};
