/*
 * Finds the cue and black balls among the playback balls and gives the ball counts for the current
 * play mode. Counts that scripts supply are checked before use, so a bad script value can't exceed
 * the ball limit.
 */
#include "match/BallDataHelper.h"

#include <cmath>
#include <optional>
#include <string>

#include "match/MatchScriptCalls.h"
#include "physics/BallListener.h"
#include "platform/engine/Debug.h"
#include "playback/Ball.h"
#include "rules/BallRuleHelper.h"
#include "rules/PlayModeController.h"

namespace {

// Returns the first match in span order, or null. Empty slots and balls without a listener are
// skipped, as the rule tests read the listener.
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

namespace {

// A ball count the scripts give: a whole number in [low, high], else the fallback.
int ScriptCount(const std::string& function, int low, int high, int fallback) {
    const std::optional<double> n = MatchScriptCalls::CallForNumber(function);
    if (!n) {
        return fallback;
    }
    // Checked before the cast: 10.5 and NaN fail the floor test, infinity fails the range.
    if (std::floor(*n) != *n || *n < low || *n > high) {
        Engine::Debug::LogError("[GameManager] " + function + " gave " + std::to_string(*n) +
                                ", not a whole number in " + std::to_string(low) + ".." + std::to_string(high) +
                                "; using " + std::to_string(fallback));
        return fallback;
    }
    return static_cast<int>(*n);
}

} // namespace

// The fixed counts include the cue ball, so nine-ball gives 9 + 1 = 10.
int BallDataHelper::GetCommonBallCount() {
    using Voru::Core::Rule::PlayModeController;
    if (PlayModeController::isNineBall()) {
        return 10;
    }
    if (PlayModeController::isTenBall()) {
        return 11;
    }
    if (PlayModeController::isStarChallenge()) {
        return ScriptCount("GameLogicManager.ResetBallNumber", 1, MaxBallCount, 11);
    }
    return 16;
}

// The upper bound keeps common and barrier balls together within MaxBallCount. In a star challenge
// this also runs the ResetBallNumber script function again.
int BallDataHelper::GetBarrierBallCount() {
    return ScriptCount("GameLogicManager.SetBarrierBallNumber", 0, MaxBallCount - GetCommonBallCount(), 0);
}
