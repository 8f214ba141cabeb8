#pragma once

// The engine's approximate float equality: within a millionth of the larger magnitude, or
// 8 × the smallest normal float near zero.

#include <algorithm>
#include <cmath>
#include <limits>

namespace UIDetail {

inline bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8.0f);
}

} // namespace UIDetail
