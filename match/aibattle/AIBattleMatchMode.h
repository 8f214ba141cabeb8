#pragma once

#include <cstdint>

// The study a two-computer test match runs.
enum class AIBattleMatchMode : std::int32_t {
    UpdateErrScore = 0,   // every fetched pair twice, once from each side; results wait for the scripts
    SelfBattleScore = 1,  // pairs of one battle; results wait for the scripts
    RandomTwoAiScore = 2, // random pairs, game after game, unattended
    OpenTableScore = 3,   // the break study: random breaks, the good ones uploaded
};
