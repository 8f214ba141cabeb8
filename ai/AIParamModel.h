#pragma once

#include <cstdint>

namespace Voru::Core::AI {

// One row of the opponent's parameter table: from the data text "AIParamConfig", a
// decoded match index or the network (AIParamHelper). Ranges are those of the
// match-index decoding.
struct AIParamModel {
    std::int32_t id = 0;
    std::int32_t aiType = 0;        // 0: novice (the throw-away rule applies)
    std::int32_t punch = 0;         // 0-4: weight of the ball-spread term (x 5)
    std::int32_t powerAccuracy = 0; // 1-5
    std::int32_t spinAccuracy = 0;  // 0-4: size of the spin candidate set
    std::int32_t spinPreference = 0;
    std::int32_t avoidFoul = 0; // carried for the test-match logs only
    std::int32_t deviation = 0; // 1-10: aiming-error level, 10 the most accurate
    std::int32_t cueFlip = 0;   // 0-4
    std::int32_t ballFlip = 0;  // 0-5: bank attempts per ball / 5
    std::int32_t evaluate = 0;  // 1-3: depth of the position look after a shot

    bool operator==(const AIParamModel&) const = default;
};

} // namespace Voru::Core::AI
