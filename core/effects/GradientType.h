/*
 * Names the axis that MultiGradient measures vertices along, y or x.
 */
#pragma once

namespace ThirdTools {

enum class GradientType : int { Vertical = 0, Horizontal = 1 };

} // namespace ThirdTools
