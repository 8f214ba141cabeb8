#pragma once

// The global render state a reflection render changes, read when made: fog, the most
// detailed level-of-detail level and the level-of-detail bias.

#include "platform/engine/QualitySettings.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/render/GL.h"

class PlanarReflectionSettingData {
public:
    PlanarReflectionSettingData()
        : fog_(Engine::RenderSettings::fog), maxLod_(Engine::QualitySettings::maximumLODLevel),
          lodBias_(Engine::QualitySettings::lodBias) {}

    // The mirrored render: culling inverted, no fog, level 1 at most, half the bias.
    void Set() const {
        Engine::GL::invertCulling = true;
        Engine::RenderSettings::fog = false;
        Engine::QualitySettings::maximumLODLevel = 1;
        Engine::QualitySettings::lodBias = lodBias_ * 0.5f;
    }
    void Restore() const {
        Engine::GL::invertCulling = false;
        Engine::RenderSettings::fog = fog_;
        Engine::QualitySettings::maximumLODLevel = maxLod_;
        Engine::QualitySettings::lodBias = lodBias_;
    }

private:
    bool fog_;
    int maxLod_;
    float lodBias_;
};
