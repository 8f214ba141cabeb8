#pragma once

// One shot of the test match as the scripts read it: the shooter's and the opponent's
// skill-row ids, the shooter's skill values, the shot and the state of the game.

#include <cstdint>
#include <string>

struct AiBattleBlogShotData {
    std::string user_id; // the shooter's row id
    std::string aiid;    // the opponent's row id
    std::int32_t trophy = 0;
    std::int32_t test_power = 0;
    std::int32_t test_spin = 0;
    std::int32_t test_line = 0;
    std::int32_t test_accuracy = 0;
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
    float direction = 0; // degrees
    float power = 0;
    float deviation = 0;
    float top_back_spin = 0;
    float side_spin = 0;
    std::int32_t is_free = 0; // 1: the shooter had the cue ball in hand
    std::int32_t current_score = 0;
    std::int32_t stage_self = 0;
    std::int32_t stage_opponent = 0;
    std::int32_t battleId = 0;
    std::int64_t roomId = 0;
    std::int32_t turn_count = 0;
};
