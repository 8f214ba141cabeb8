#include "match/BallDataHelper.h"

#include "physics/BallListener.h"
#include "playback/Ball.h"
#include "rules/BallRuleHelper.h"
#include "rules/PlayModeController.h"

namespace {

template <class Test>
BallVoru::Mechanics::Ball* FirstBall(std::span<BallVoru::Mechanics::Ball* const> balls, Test test) {
    for (BallVoru::Mechanics::Ball* view : balls) {
        if (view != nullptr && view->listener != nullptr && test(*view->listener)) {
            return view;
        }
    }
    return nullptr;
}

} // namespace

BallDataHelper::Ball* BallDataHelper::GetCueBall(std::span<Ball* const> balls) {
    return FirstBall(balls, [](const auto& b) { return Voru::Core::Rule::BallRuleHelper::isCueBall(b); });
}

BallDataHelper::Ball* BallDataHelper::GetBlackBall(std::span<Ball* const> balls) {
    return FirstBall(balls, [](const auto& b) { return Voru::Core::Rule::BallRuleHelper::isBlackBall(b); });
}

bool BallDataHelper::ballInPocket(const Ball& ball) {
    return ball.inPocket();
}

int BallDataHelper::GetCommonBallCount() {
    using Voru::Core::Rule::PlayModeController;
    if (PlayModeController::isNineBall()) {
        return 10;
    }
    if (PlayModeController::isTenBall() || PlayModeController::isStarChallenge()) {
        return 11;
    }
    return 16;
}

int BallDataHelper::GetBarrierBallCount() {
    return 0;
}
