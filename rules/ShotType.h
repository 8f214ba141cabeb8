#pragma once

#include <cstdint>

namespace Voru::Core::Rule {

// Shot kinds of the score mode and of the required-kind codes 1 to 5.
enum class ShotType : int32_t {
    None = 0,
    BankShot = 1,
    KickShot = 2,
    ComboShot = 3,
    CaromShot = 4,
    KissShot = 5,
};

} // namespace Voru::Core::Rule
