#pragma once

// Turns a two-handle easing (x1, y1, x2, y2: the cubic-Bézier easing notation of motion
// design tools) into an animation curve from (0, 0) to (1, 1): each key's tangents are
// the slope of its handle (the largest float for a vertical handle).

#include <limits>

#include "platform/engine/AnimationCurve.h"

struct AEAnimationCurve {
    static Engine::AnimationCurve GenerateAnimCurve(float x1, float y1, float x2, float y2) {
        constexpr float kMax = std::numeric_limits<float>::max();
        const float a = x1 == 0.0f ? kMax : y1 / x1;
        const float b = x2 == 1.0f ? kMax : (1.0f - y2) / (1.0f - x2);
        Engine::Keyframe first{0.0f, 0.0f, a, a};
        Engine::Keyframe last{1.0f, 1.0f, b, b};
        return Engine::AnimationCurve({first, last});
    }
};
