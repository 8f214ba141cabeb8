#pragma once

// The device's performance grade.

enum class DeviceLevel { High = 0, Medium = 1, Low = 2 };
