#pragma once

#include <memory>

#include "rules/BaseGameLogic.h"

namespace Voru::Core::Rule {

// Star challenge (single player): clear every object ball from a laid-out table, with
// Barrier balls as obstacles, pocketing at least one ball each shot after the first.
// No groups, no score, no required kinds; the shot kinds are classified for the scripts
// to reward, fouled or not. No instance state beyond the base (see Clone).
class StarChallengeGameLogic : public BaseGameLogic {
public:
    StarChallengeGameLogic() = default;
    StarChallengeGameLogic(const StarChallengeGameLogic&) = default;
    StarChallengeGameLogic& operator=(const StarChallengeGameLogic&) = default;

    std::unique_ptr<BaseGameLogic> Clone() const override { return std::make_unique<StarChallengeGameLogic>(*this); }

    // A shot after the first that pocketed no ball (the value of FOUL_BALL_IN_INCORRECT_POCKET).
    static constexpr int FOUL_NOT_POT_IN = 1000000;

    void OnCueBallHitBall(const BallListener& cueBall, const BallListener& ball) override;
    void OnBallInPocket(const BallListener& ball, int pocketId, bool& cueBallInPocket) override;
    // True when the last object ball has fallen; the cue ball is never in hand afterwards.
    bool OnAllBallStop() override;
    // No weak-break rule.
    void CheckWeakBreakFoul() override {}

    void CheckPotIn();
    bool DecideGameIsEnd() const;
    void DecideWinner(bool gameIsEnd);

protected:
    bool ShotTypeGate(const BallStateData& ball, bool notFoul) const override;
    bool ShotTypePlainFlag(bool /*notFoul*/) const override { return true; }
    bool ShotTypeDecidesCleanShot(bool /*notFoul*/) const override { return true; }
};

} // namespace Voru::Core::Rule
