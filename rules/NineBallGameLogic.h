#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rules/BaseGameLogic.h"

namespace Voru::Core::Rule {

// Nine-ball: the cue ball must first touch the lowest-numbered ball on the table, any
// object ball pocketed lets the shooter continue, and the game ends when the 9 falls.
// No groups, no score, no pocket calling. Everything is held by value (see Clone).
class NineBallGameLogic : public BaseGameLogic {
public:
    NineBallGameLogic() = default;
    NineBallGameLogic(const NineBallGameLogic&) = default;
    NineBallGameLogic& operator=(const NineBallGameLogic&) = default;

    std::unique_ptr<BaseGameLogic> Clone() const override { return std::make_unique<NineBallGameLogic>(*this); }

    // GetTargetBallId when no ordinary ball is left on the table.
    static constexpr int NO_TARGET_BALL = 100;

    // Non-zero: a 9 pocketed in a fouled shot is put back and the turn passes;
    // 0: every 9 pocketed ends the game.
    int IsFoulNineEndGame = 1;
    int IsNineSkillShotEndGame = 0;      // kept for the scripts; the rules do not read it
    int IsAllBallNeedSkillShot = 0;      // 1: every ball pocketed needs a required kind
    int NeedSkillShotBallId = -1;        // otherwise the one ball that needs it
    bool NeedReset = false;              // a required-kind check failed in this shot
    bool NeedTableOpenReset = false;     // the 9 fell on the break under the required-kind rule
    bool BallHasTypeInThisRound = false; // not used by the nine-ball rules
    std::vector<int> typeList;           // required shot-kind codes (−1: any kind)

    void SetNineSkillShotEndGame(bool isSkill) { IsNineSkillShotEndGame = isSkill ? 1 : 0; }
    // isAll: every ball; otherwise the one ball ballId (a ballId ≤ 0 changes nothing).
    void SetSkillShotBallType(bool isAll, int ballId);
    // Appends the integers of the script table's element texts to typeList (empty texts
    // skipped). A text that is not an integer throws std::invalid_argument and appends nothing.
    void SetShotType(const std::vector<std::string>& typesInfo);

    // The lowest id from 1 of an ordinary ball still on the table; NO_TARGET_BALL when none.
    int GetTargetBallId() const;

    void OnCueBallHitBall(const BallListener& cueBall, const BallListener& ball) override;
    void OnBallInPocket(const BallListener& ball, int pocketId, bool& cueBallInPocket) override;
    // True when the game is over; the winner is then marked on the players.
    bool OnAllBallStop() override;

    bool DecideGameIsEnd();
    void CheckBallsIsSkillshot();
    void CheckBallIsSkillshot(int ballId);
    void DecideWinner(bool gameIsEnd, bool notFoul);
};

} // namespace Voru::Core::Rule
