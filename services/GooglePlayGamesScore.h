#pragma once

// One leaderboard score as the scripts read it.

#include <cstdint>
#include <string>

#include "platform/engine/DateTime.h"

struct GooglePlayGamesScore {
    std::string mLbId;
    std::int64_t mValue = 0;
    int mRank = 0;
    std::string mPlayerId;
    std::string mMetadata;  // the score's formatted value
    Engine::DateTime mDate; // 1970-01-01 00:00:00 until set
};
