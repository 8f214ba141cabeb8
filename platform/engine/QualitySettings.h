#pragma once

// The engine's quality level (an index into the project's quality levels). Headless it
// is only recorded; 0 at start and after an engine reset.

#include <memory>

namespace Engine {

class UniversalRenderPipelineAsset;

class QualitySettings {
public:
    static int GetQualityLevel();
    static void SetQualityLevel(int level);
    // Level-of-detail settings: the most detailed level allowed (0 all) and the distance
    // factor (1 by default); reset with the level.
    static inline int maximumLODLevel = 0;
    static inline float lodBias = 1.0f;
    // The quality level's render pipeline asset; none: the graphics settings' one.
    static inline std::shared_ptr<UniversalRenderPipelineAsset> renderPipeline;
};

namespace detail {
void ResetQuality();
}

} // namespace Engine
