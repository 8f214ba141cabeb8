#pragma once

#include "physics/BallType.h"

namespace Voru::Core {

// What the physics and the rules both know of a ball.
class BallBase {
public:
    // 0 is the cue ball; index into every per-ball array.
    int ID = 0;
    // The printed number.
    int Number = 0;
    BallType Type = BallType::Common;
};

} // namespace Voru::Core

namespace Voru::Core::Physics {
using Voru::Core::BallBase;
} // namespace Voru::Core::Physics
