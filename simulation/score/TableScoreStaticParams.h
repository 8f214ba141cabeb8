#pragma once

namespace Voru::Core::Score {

// Weights of the two parts of the open-table score and the fixed-point scale of every
// score (value x PrecisionParams, truncated).
struct TableScoreStaticParams {
    static inline float WeightWhiteBall2TargetBall = 0.5f;
    static inline float WeightTargetBall2Pocket = 0.5f;
    static inline int PrecisionParams = 100000;
};

} // namespace Voru::Core::Score
