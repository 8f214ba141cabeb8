#pragma once

// The revenue of one paid impression: micros of the currency, its code and the
// precision of the estimate.

#include <cstdint>
#include <string>

namespace Sdk {

struct AdValue {
    std::int64_t Value = 0;
    std::string CurrencyCode;
    int Precision = 0;
};

} // namespace Sdk
