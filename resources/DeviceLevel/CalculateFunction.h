#pragma once

namespace Velmo::DeviceLevel {

// How a device value is compared with a condition's value.
enum class CalculateFunction : int { Less = 0, LessEqual = 1, Greater = 2, GreaterEqual = 3, Equal = 4, NotEqual = 5 };

} // namespace Velmo::DeviceLevel
