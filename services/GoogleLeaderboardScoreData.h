#pragma once

// A loaded page of a leaderboard as the scripts read it.

#include <cstdint>
#include <string>
#include <vector>

#include "services/GooglePlayGamesScore.h"

struct GoogleLeaderboardScoreData {
    std::string mId;
    int mStatus = 0;
    std::uint64_t mApproxCount = 0;
    std::string mTitle;
    GooglePlayGamesScore mPlayerScore;
    std::vector<GooglePlayGamesScore> mScores;
};
