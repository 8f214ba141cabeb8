#pragma once

#include "physics/BallBase.h"

namespace Voru::Core::Rule {

using Physics::BallBase;
using Physics::BallType;

// Ball kind tests on any ball (physics or rule record), and pocket kind tests on the
// current table (the layout named by the preference "TableId").
struct BallRuleHelper {
    static bool isCueBall(const BallBase& ball) { return ball.Type == BallType::Cue; }
    static bool isBarrierBall(const BallBase& ball) { return ball.Type == BallType::Barrier; }
    static bool isBlackBall(const BallBase& ball) { return ball.Type == BallType::Common && ball.Number == 8; }
    static bool isNineBall(const BallBase& ball) { return ball.Type == BallType::Common && ball.Number == 9; }
    static bool isTenBall(const BallBase& ball) { return ball.Type == BallType::Common && ball.Number == 10; }
    static bool isSolidsBall(const BallBase& ball) {
        return ball.Type == BallType::Common && ball.Number >= 1 && ball.Number <= 7;
    }
    static bool isStripesBall(const BallBase& ball) {
        return ball.Type == BallType::Common && ball.Number >= 9 && ball.Number <= 15;
    }

    // False when no layout has the stored id, or the layout has no such pocket.
    static bool isSidePocket(int id);
    static bool isCornerPocket(int id);
};

} // namespace Voru::Core::Rule
