#pragma once

namespace Velmo::Voru {

// State of the ball path's press recogniser.
enum class BallOutEnum : int { None = 0, I = 1, O = 2 };

} // namespace Velmo::Voru
