/*
 * Holds the values that DeviceLevelPostProcessing copies to its camera, one entry per tier.
 */
#pragma once

#include <string>
#include <tuple>

#include "platform/engine/AntialiasingMode.h"
#include "platform/engine/Members.h"

namespace Velmo::DeviceLevel {

// A camera's post-processing on one tier.
struct PostProcessingConfigItem {
    // A label as far as the camera is concerned: the entry is picked by its position in Configs,
    // not by this name.
    std::string LevelName;
    // An entry left at its defaults still takes effect: it turns post-processing and anti-aliasing
    // off.
    bool PostProcessing = false;
    Engine::AntialiasingMode Antialiasing = Engine::AntialiasingMode::None;
    bool Expand = true; // editor display only

    static auto Members() {
        using S = PostProcessingConfigItem;
        return std::make_tuple(Engine::Member("LevelName", &S::LevelName),
                               Engine::Member("PostProcessing", &S::PostProcessing),
                               Engine::Member("Antialiasing", &S::Antialiasing), Engine::Member("Expand", &S::Expand));
    }
};

} // namespace Velmo::DeviceLevel
