#pragma once

// One player's side of a finished test-match game as the scripts read it.

#include <cstdint>
#include <string>

struct AiBattleBlogMatchData {
    std::int32_t result = 0; // 1: this player won
    std::string user_id;
    std::string aiid;
    std::int32_t score_self = 0;
    std::int32_t score_opponent = 0;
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
    std::int32_t stage_self = 0;
    std::int32_t stage_opponent = 0;
    std::int32_t battleId = 0;
    std::int64_t roomId = 0;
    std::int32_t total_turn = 0;
    std::int32_t first_hand = 0; // 1 for player 0
};
