#pragma once

#include "rules/PlayMode.h"
#include "rules/RuleType.h"

namespace Voru::Core::Rule {

// The play mode and rule type of the coming match. The scripts and the match
// set-up write them before a match; rule objects and simulators read them.
struct PlayModeController {
    static inline PlayMode playMode = PlayMode::PlayerAI;
    static inline RuleType ruleType = RuleType::EightBall;
    static inline bool NeedScore = false;

    static bool isEightBall() { return ruleType == RuleType::EightBall; }
    static bool isNineBall() { return ruleType == RuleType::NineBall; }
    static bool isTenBall() { return ruleType == RuleType::TenBall; }
    static bool isStarChallenge() { return ruleType == RuleType::StarChallenge; }
    static bool isLuckyBoomChallenge() { return ruleType == RuleType::LuckyBoomChallenge; }
    static bool isOnLine() { return playMode == PlayMode::OnLine || playMode == PlayMode::AiOnline; }
};

} // namespace Voru::Core::Rule
