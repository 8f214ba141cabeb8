/*
 * Records the quality level without a range check and returns it, with its companion settings, to
 * the defaults on reset.
 */
#include "platform/engine/QualitySettings.h"

namespace Engine {

namespace {
int g_level = 0;
}

int QualitySettings::GetQualityLevel() {
    return g_level;
}
void QualitySettings::SetQualityLevel(int level) {
    g_level = level;
}

void detail::ResetQuality() {
    g_level = 0;
    QualitySettings::maximumLODLevel = 0;
    QualitySettings::lodBias = 1.0f;
    QualitySettings::renderPipeline.reset();
}

} // namespace Engine
