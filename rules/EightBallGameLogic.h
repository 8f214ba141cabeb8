#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rules/BaseGameLogic.h"
#include "rules/StoredScoreData.h"

namespace Voru::Core::Rule {

// Eight-ball: the break, the open table and the choice of solids and stripes, the legal
// first contact, the black, pocket calling, required shot kinds, the score mode, the turn
// and the winner. Mode switches are 32-bit integers used as booleans, as the scripts and
// the match manager write them on the live object and on every simulator copy.
//
// Everything is held by value, so a copy (Clone) judges on exactly like its original.
class EightBallGameLogic : public BaseGameLogic {
public:
    EightBallGameLogic() = default;
    EightBallGameLogic(const EightBallGameLogic&) = default;
    EightBallGameLogic& operator=(const EightBallGameLogic&) = default;

    std::unique_ptr<BaseGameLogic> Clone() const override { return std::make_unique<EightBallGameLogic>(*this); }

    // Non-zero: a black pocketed in a fouled shot is put back and the turn passes;
    // 0: every black pocketed after the break ends the game.
    int IsFoulBlackEndGame = 1;
    // 0: the black pocketed on the break is a foul; non-zero: it is only put back.
    int IsBlackFirstInHoleFoul = 0;
    int IsBlackSkillShotEndGame = 0; // non-zero: the required-shot-kind rule is on
    int IsAllBallNeedSkillShot = 0;  // 1: every ball pocketed needs a required kind
    int NeedSkillShotBallId = -1;    // otherwise the one ball that needs it
    bool NeedReset = false;          // a required-kind check failed in this shot
    bool BallHasTypeInThisRound = false;
    bool NeedFoulBlackAddScore = false;            // kept for the scripts; the rules do not read it
    std::vector<StoredScoreData> storedScoreDatas; // score mode: points earned before the groups were decided
    std::vector<int> typeList;                     // required shot-kind codes (CheckBallSkillShotById)

    void SetBlackSkillShotEndGame(bool isSkill) { IsBlackSkillShotEndGame = isSkill ? 1 : 0; }
    // isAll: every ball; otherwise the one ball ballId (a ballId ≤ 0 changes nothing).
    void SetSkillShotBallType(bool isAll, int ballId);
    // Appends the integers of the script table's element texts to typeList (empty texts
    // skipped). A text that is not an integer throws std::invalid_argument and appends nothing.
    void SetShotType(const std::vector<std::string>& typesInfo);
    void LogInHoleAchivement() {}

    // The base reset, then the black's record is reopened: a black that fell never
    // counts as pocketed in the next shot.
    void ResetState() override;
    void OnCueBallHitBall(const BallListener& cueBall, const BallListener& ball) override;
    void OnBallInPocket(const BallListener& ball, int pocketId, bool& cueBallInPocket) override;
    // True when the game is over; the winner is then marked on the players.
    bool OnAllBallStop() override;

    // The steps of OnAllBallStop, in the order it runs them.
    void DecideBallType();
    void CheckChoosePocketFoul();
    bool DecideGameIsEnd();
    void SetIsBlack(bool gameIsEnd);
    void CheckBallsIsSkillshot();
    void CheckBallIsSkillshot(int ballId);
    void DecideWinner(bool gameIsEnd, bool notFoul);

    // Score mode: books the points of one pocketed ball or shot kind (stored while the
    // groups are undecided, credited when they are).
    void AddPlayerScore(ShotType shotType, const BallStateData& ball, int pocketId, bool notFoul, bool isBlackBall,
                        bool needAddPocketScore);

protected:
    bool ShotTypeGate(const BallStateData& ball, bool notFoul) const override;
    void OnShotTypeFound(const BallStateData& ball, ShotType kind, bool notFoul) override;

private:
    // The ball is the current player's: a ball of his group, or the black while he plays it.
    bool IsCurrentPlayersBall(const BallStateData& ball) const;
    void CreditStoredScores();
    // CheckShotType and, in score mode, the points of every ball pocketed this shot.
    void CheckShotTypeAndScore(bool notFoul);
};

} // namespace Voru::Core::Rule
