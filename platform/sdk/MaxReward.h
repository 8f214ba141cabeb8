#pragma once

// The reward the MAX mediation SDK reports for a watched rewarded ad.

#include <string>

namespace Sdk {

struct MaxReward {
    std::string Label;
    int Amount = 0;
};

} // namespace Sdk
