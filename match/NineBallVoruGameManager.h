#pragma once

#include <string>
#include <vector>

#include "match/EightBallVoruGameManager.h"

// Nine-ball: the nine-ball rules and the diamond rack of nine (1 on the apex, 9 in the
// centre). Everything else, the event handling included, is the eight-ball manager's.
class NineBallVoruGameManager : public EightBallVoruGameManager {
public:
    // The diamond's slots as (row, half-column).
    static constexpr int DiamondSlotCount = 9;
    static const float2 DiamondSlots[DiamondSlotCount];

    // One offset per object ball view, one position and rotation per view.
    void InitStartBallParamsArray() override;
    // 1 on slot 0, 9 on slot 4, the numbers 2..8 shuffled onto the other slots.
    std::vector<int> GenerateRamdomBallArray() override;
    // The rack of BallOrder on the diamond's slots.
    void SetStartBallTriangleDataFromNetwork() override;
    void InitGameLogic() override;
    // AiManager and AutoAimAI: two nine-ball players (none without a listener factory).
    void InitAI() override;
    bool OwnRackOrder() const override { return true; }
    // The balls' types, the views keeping their own records.
    void InitBallType() override;
    // Cue and barrier balls, and every ball but the rules' target ball.
    bool FindException(const BallListener& ball) override;

    // For the scripts (as "ResetBlackBall"): the black-ball reset with the 9.
    void ResetNineBall();
    // Rule variants, on the match's and the three simulators' rule objects.
    void SetFoulNineBallMode(int mode);
    void SetSkillShotEndGame(bool isSkill);
    void SetSkillShotBallType(bool isAll, int ballId);
    void SetShotType(const std::vector<std::string>& typesInfo);

private:
    template <class F>
    void ForEachNineBallRules(F&& f);
};
