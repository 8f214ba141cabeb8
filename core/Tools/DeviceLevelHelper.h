#pragma once

// Grades the device into three performance levels from its facts (Native::Device):
// Android by processor clock, memory, cores and GPU features, iOS by the model's
// generation, every other platform High. A model text that does not parse grades
// High, never fails.

#include <string>

#include "core/Tools/DeviceLevel.h"

struct DeviceLevelHelper {
    static DeviceLevel JudgeDeviceLevel();
    // The iOS rule on one model text ("iPhone12,3", "iPad7,11", "iPod9,1").
    static DeviceLevel JudgeIOSModel(const std::string& model);
};
