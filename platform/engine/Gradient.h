#pragma once

// A colour gradient over 0..1 as colour keys and alpha keys, each in time order. Kept
// for the game to set and tests to read; Evaluate blends linearly between keys and
// holds the ends.

#include <vector>

#include "platform/engine/Color.h"

namespace Engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;
    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    bool operator==(const GradientAlphaKey&) const = default;
};

class Gradient {
public:
    // A new gradient is white and opaque over its whole length.
    std::vector<GradientColorKey> colorKeys{{Color{1, 1, 1, 1}, 0.0f}, {Color{1, 1, 1, 1}, 1.0f}};
    std::vector<GradientAlphaKey> alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}};

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
        colorKeys = std::move(colors);
        alphaKeys = std::move(alphas);
    }

    Color Evaluate(float time) const {
        Color c = colorKeys.empty() ? Color{1, 1, 1, 1} : Blend(colorKeys, time);
        c.a = alphaKeys.empty() ? 1.0f : BlendAlpha(time);
        return c;
    }

private:
    template <class Key, class Get>
    static auto Lerp(const std::vector<Key>& keys, float time, Get get) {
        if (time <= keys.front().time)
            return get(keys.front());
        for (size_t i = 1; i < keys.size(); ++i) {
            if (time <= keys[i].time) {
                const float span = keys[i].time - keys[i - 1].time;
                const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
                return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * t;
            }
        }
        return get(keys.back());
    }
    static Color Blend(const std::vector<GradientColorKey>& keys, float time) {
        return {Lerp(keys, time, [](const GradientColorKey& k) { return k.color.r; }),
                Lerp(keys, time, [](const GradientColorKey& k) { return k.color.g; }),
                Lerp(keys, time, [](const GradientColorKey& k) { return k.color.b; }), 1.0f};
    }
    float BlendAlpha(float time) const {
        return Lerp(alphaKeys, time, [](const GradientAlphaKey& k) { return k.alpha; });
    }
};

} // namespace Engine
