#pragma once

// A curve of keys with tangents, evaluated as cubic Hermite segments between keys and
// held flat before the first and after the last. Weights are kept with the keys for
// tools; evaluation uses the tangents only (the unweighted form).

#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys_) : keys(std::move(keys_)) {}

    // Keys in time order.
    std::vector<Keyframe> keys;

    float Evaluate(float time) const {
        if (keys.empty())
            return 0.0f;
        if (time <= keys.front().time)
            return keys.front().value;
        if (time >= keys.back().time)
            return keys.back().value;
        size_t i = 1;
        while (keys[i].time < time)
            ++i;
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        float dt = b.time - a.time;
        if (dt <= 0.0f)
            return b.value;
        float t = (time - a.time) / dt;
        float t2 = t * t, t3 = t2 * t;
        float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
        return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
    }
};

} // namespace Engine
