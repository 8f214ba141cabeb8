#pragma once

// What a rewarded ad grants.

#include <string>

namespace Sdk {

struct AdReward {
    std::string Type;
    double Amount = 0.0;
};

} // namespace Sdk
