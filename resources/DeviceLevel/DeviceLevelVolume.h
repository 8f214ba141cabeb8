#pragma once

// When it starts, switches the effects of its volume's profile on or off by the tier's
// entry (the entry at the tier's asset index): an effect whose type name is a
// VolumeToggle member is on exactly when its flag is set; other effects are left alone.

#include <vector>

#include "platform/engine/Component.h"
#include "resources/DeviceLevel/VolumeConfigItem.h"

namespace Velmo::DeviceLevel {

class DeviceLevelVolume : public Engine::Component {
public:
    std::vector<VolumeConfigItem> Configs;

protected:
    void Start() override;
};

} // namespace Velmo::DeviceLevel
