#pragma once

namespace Velmo::DeviceLevel {

// The kind of Apple device, from its model text.
enum class IOSDeviceType : int { iPhone = 0, iPod = 1, iPad = 2 };

} // namespace Velmo::DeviceLevel
