/*
 * Lists the haptic effects; the Android bridge sends these numbers to Java unchanged.
 */
#pragma once

namespace Velmo::Core::NativeUtils {

enum class HapticTypes : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6
};

} // namespace Velmo::Core::NativeUtils
