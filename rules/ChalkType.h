#pragma once

#include <cstdint>

namespace Voru::Core::Rule {

// Chalk items a player can have active; kept for the scripts and the aiming line.
enum class ChalkType : int32_t {
    GuideLineChalk = 1,
    PowerChalk = 2,
    KickChalk = 3,
    BankChalk = 4,
    ComboChalk = 5,
    CaromChalk = 6,
};

} // namespace Voru::Core::Rule
