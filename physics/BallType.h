#pragma once

namespace Voru::Core::Physics {

// Ball kind; the values travel with recorded shots and the rules.
enum class BallType : int {
    Common = 0,
    Cue = 1,
    Barrier = 2,
};

} // namespace Voru::Core::Physics
