/*
 * Rule sets of a match; PlayerGameData::SetActiveBalls chooses its ball filter by them.
 */
#pragma once

#include <cstdint>

namespace Voru::Core::Rule {

enum class RuleType : int32_t {
    EightBall = 0,
    NineBall = 1,
    TenBall = 2,
    StarChallenge = 3,
    DailyChallenge = 4,
    LuckyBoomChallenge = 5,
};

} // namespace Voru::Core::Rule
