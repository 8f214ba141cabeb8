#pragma once

#include <cstdint>

#include "rules/ShotType.h"

namespace Voru::Core::Rule {

// A score earned in eight-ball before the groups were decided; booked once they are.
struct StoredScoreData {
    int32_t playerId = 0;
    int32_t ballId = 0;
    ShotType shotType = ShotType::None;
    int32_t pocketId = 0;

    bool operator==(const StoredScoreData&) const = default;
};

static_assert(sizeof(StoredScoreData) == 16, "StoredScoreData is four 32-bit values");

} // namespace Voru::Core::Rule
