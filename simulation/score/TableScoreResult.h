#pragma once

#include <cstdint>

namespace Voru::Core::Score {

// The rating of the table a break left for the next shooter; scores are fixed point
// (value x TableScoreStaticParams::PrecisionParams), 0 on a fouled break.
struct TableScoreResult {
    bool HasBallInPocket = false;
    int32_t BallInPocketCount = 0;
    int32_t Score = 0;
    int32_t ScoreBall2Pocket = 0;
    int32_t ScoreWhite2Ball = 0;
    int32_t ScoreBall2PocketSolid = 0;
    int32_t ScoreWhite2BallSolid = 0;
    int32_t ScoreBall2PocketStripe = 0;
    int32_t ScoreWhite2BallStripe = 0;
    bool HasFoul = false;

    bool operator==(const TableScoreResult&) const = default;
};

} // namespace Voru::Core::Score
