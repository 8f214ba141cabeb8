#pragma once

// A named list of curves (an authored data asset).

#include <string>
#include <vector>

#include "platform/engine/AnimationCurve.h"

struct AnimationCurvePresetItem {
    std::string Name;
    Engine::AnimationCurve Curve;
};

struct AnimationCurvePreset {
    std::vector<AnimationCurvePresetItem> CurveItems;
};
