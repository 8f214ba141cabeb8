#pragma once

// The engine's quality level (an index into the project's quality levels). Headless it
// is only recorded; 0 at start and after an engine reset.

namespace Engine {

class QualitySettings {
public:
    static int GetQualityLevel();
    static void SetQualityLevel(int level);
};

namespace detail {
void ResetQuality();
}

} // namespace Engine
