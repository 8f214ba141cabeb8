#pragma once

#include <cstdint>
#include <string>

namespace Voru::Core::Score {

// One break shot in fixed point (value x TableScoreStaticParams::PrecisionParams).
struct TableScoreShotParams {
    int32_t I = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Phi = 0;
    int32_t CueX = 0;
    int32_t CueY = 0;
    int32_t Deviation = 0;
    int64_t RandSeed = 0;
    std::string BallOrderIndex; // the rack order, comma-separated ball ids
};

} // namespace Voru::Core::Score
