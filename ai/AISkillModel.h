#pragma once

#include <cstdint>

#include "ai/AIParamModel.h"

namespace Voru::Core::AI {

// The skill record of one opponent of the two-computer test match, read from that
// match's server. Only power, spin, line and accuracy (percentages 0-100) reach the
// opponent (AIBase::SetAIBattleAttribute); the rest are statistics of the test match.
struct AISkillModel : AIParamModel {
    std::int32_t power = 0;
    std::int32_t spin = 0;
    std::int32_t line = 0;
    std::int32_t accuracy = 0;
    std::int32_t basicScore = 0;
    std::int32_t eightBall = 0;
    std::int32_t bankShot = 0;
    std::int32_t kickShot = 0;
    std::int32_t comboShot = 0;
    std::int32_t caromShot = 0;
    std::int32_t kissShot = 0;
    std::int32_t cornerPocket = 0;
    std::int32_t sidePocket = 0;
    std::int32_t rating = 0;
    std::int32_t trophy = 0;
    std::int32_t battleId = 0;
    std::int32_t stage = 0;
    std::int64_t roomId = 0;
};

} // namespace Voru::Core::AI
