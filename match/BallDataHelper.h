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
    // Cue ball and numbered balls: 10 in nine-ball, 11 in ten-ball and the star
    // challenge, 16 otherwise.
    static int GetCommonBallCount();
    // Barrier balls behind the numbered ones: none.
    static int GetBarrierBallCount();
};
