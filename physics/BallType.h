#pragma once

// Ball kind; the values travel with recorded shots and the rules. Global, like the
// scripts see it; the physics names it through its own namespace too.
enum class BallType : int {
    Common = 0,
    Cue = 1,
    Barrier = 2,
};

namespace Voru::Core::Physics {
using ::BallType;
} // namespace Voru::Core::Physics
