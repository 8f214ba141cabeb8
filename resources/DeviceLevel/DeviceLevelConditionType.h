#pragma once

namespace Velmo::DeviceLevel {

// What a tier condition tests: a device figure, a graphics feature, or a nested group.
enum class DeviceLevelConditionType : int {
    ProcessorCount = 0,
    CpuFrequency = 1,   // GHz (MHz / 1024)
    Memory = 2,         // GB (MB / 1024)
    GraphicsMemory = 3, // GB (MB / 1024)
    GPUInstancing = 4,
    Shadows = 5,
    ComputeShaders = 6,
    ConditionGroup = 7,
};

} // namespace Velmo::DeviceLevel
