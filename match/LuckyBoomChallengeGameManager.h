#pragma once

#include "match/EightBallVoruGameManager.h"

// The lucky-boom challenge: its rules, the eight-ball rack, no opponent (in every play
// mode the opponent's turn starts nothing).
class LuckyBoomChallengeGameManager : public EightBallVoruGameManager {
public:
    void InitGameLogic() override;
    // AutoAimAI alone: the challenge player (no opponent) (none without a listener factory).
    void InitAI() override;
    void StartCalculateAi() override {}
    void AllowStartAiShot() override {}
    // Cue and barrier balls only.
    bool FindException(const BallListener& ball) override;

    // The marked balls, on the match's rule object and then the match simulator's.
    void SetLuckyBoomBall(int lucky, int boom);
};
