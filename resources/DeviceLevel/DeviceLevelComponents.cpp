/*
 * Applies the chosen tier to a camera and to a volume when their components start. Both Start
 * methods pass their Configs to TierEntry, which picks by position, and change nothing when it
 * returns null or the engine component is absent. The values are copied once, so a later change of
 * tier does not reach them.
 */
#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Volume.h"
#include "resources/DeviceLevel/DeviceLevel.h"
#include "resources/DeviceLevel/DeviceLevelPostProcessing.h"
#include "resources/DeviceLevel/DeviceLevelVolume.h"

namespace Velmo::DeviceLevel {

namespace {

// The entry at the tier's asset index, or null without a tier or entry.
template <typename Item>
const Item* TierEntry(const std::vector<Item>& configs) {
    if (!DeviceLevel::DeviceLevelData())
        return nullptr;
    // The index counts merged tier names and LevelName is not compared, so Configs must follow
    // that order: Android High, Low and iOS High, Mid merge to High, Low, Mid, and Mid reads entry
    // 2.
    const int index = DeviceLevel::AssetIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= configs.size())
        return nullptr;
    return &configs[static_cast<std::size_t>(index)];
}

} // namespace

void DeviceLevelPostProcessing::Start() {
    const PostProcessingConfigItem* entry = TierEntry(Configs);
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    if (!entry || !camera)
        return;
    camera->renderPostProcessing = entry->PostProcessing;
    camera->antialiasing = entry->Antialiasing;
}

void DeviceLevelVolume::Start() {
    const VolumeConfigItem* entry = TierEntry(Configs);
    Engine::Volume* volume = GetComponent<Engine::Volume>();
    if (!entry || !volume)
        return;
    const int flags = static_cast<int>(entry->VolumeToggles);
    for (Engine::VolumeComponent& effect : volume->profile.components) {
        const auto at = std::find(VolumeToggleNames.begin(), VolumeToggleNames.end(), effect.typeName);
        // The position in the name list is the bit number: DepthOfField is at 6, so it is tested
        // with 1 << 6 = 64.
        if (at != VolumeToggleNames.end())
            effect.active = (flags & (1 << (at - VolumeToggleNames.begin()))) != 0;
    }
}

} // namespace Velmo::DeviceLevel
