#pragma once

namespace Velmo::DeviceLevel {

// How a tier condition combines with the ones before it.
enum class LogicType : int { And = 0, Or = 1 };

} // namespace Velmo::DeviceLevel
