#pragma once

#include <memory>

#include "rules/BaseGameLogic.h"

namespace Voru::Core::Rule {

// Lucky-boom challenge: two marked balls, the lucky ball and the boom ball. The game ends
// when either falls; the shooter wins when the lucky ball falls first or alone and loses
// when the boom ball does. Every first contact is legal and the turn passes after every
// shot. No groups, no score, no required kinds; the shot kinds are classified for the
// scripts to reward, fouled or not. Everything is held by value (see Clone).
class LuckyBoomChallengeGameLogic : public BaseGameLogic {
public:
    LuckyBoomChallengeGameLogic() = default;
    LuckyBoomChallengeGameLogic(const LuckyBoomChallengeGameLogic&) = default;
    LuckyBoomChallengeGameLogic& operator=(const LuckyBoomChallengeGameLogic&) = default;

    std::unique_ptr<BaseGameLogic> Clone() const override {
        return std::make_unique<LuckyBoomChallengeGameLogic>(*this);
    }

    // Ball ids written by the mode's set-up or the scripts; the game can only end when
    // both are positive.
    int LuckyBallId = 0;
    int BoomBallId = 0;

    void OnCueBallHitBall(const BallListener& cueBall, const BallListener& ball) override;
    void OnBallInPocket(const BallListener& ball, int pocketId, bool& cueBallInPocket) override;
    // The base foul, but the cue ball is not in hand.
    void OnOutOfTime() override;
    // True when a marked ball has fallen; the winner is then marked on the players.
    bool OnAllBallStop() override;

    bool DecideGameIsEnd() const;
    void DecideWinner(bool gameIsEnd);

protected:
    bool ShotTypeGate(const BallStateData& ball, bool notFoul) const override;
    bool ShotTypePlainFlag(bool /*notFoul*/) const override { return true; }
    bool ShotTypeDecidesCleanShot(bool /*notFoul*/) const override { return true; }

private:
    // The record of a marked ball when the id names a ball of the rack, else null.
    const BallStateData* Marked(int id) const;
};

} // namespace Voru::Core::Rule
