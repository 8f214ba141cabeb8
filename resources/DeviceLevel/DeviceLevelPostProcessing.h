#pragma once

// Sets its camera's post-processing switch and anti-aliasing from the tier's entry
// (the entry at the tier's asset index) when it starts; nothing without a tier or entry.

#include <vector>

#include "platform/engine/Component.h"
#include "resources/DeviceLevel/PostProcessingConfigItem.h"

namespace Velmo::DeviceLevel {

class DeviceLevelPostProcessing : public Engine::Component {
public:
    std::vector<PostProcessingConfigItem> Configs;

protected:
    void Start() override;
};

} // namespace Velmo::DeviceLevel
