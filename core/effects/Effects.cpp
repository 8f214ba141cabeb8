/*
 * Recolours UI meshes by vertex position and sets a particle effect's gravity from its object's
 * height. Both mesh effects copy the vertices out, find the lowest and highest coordinate, turn
 * each vertex's place in that range into a share from 0 to 1, and write the blended colour back.
 * The extremes must be known before the first vertex is coloured, hence the separate passes.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/effects/DiamondManager.h"
#include "core/effects/Gradient.h"
#include "core/effects/MultiGradient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"

namespace ThirdTools {

namespace {

float Clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

// Truncates instead of rounding: from 0 to 255 at t 0.5 gives 127. With t in 0..1 the result stays
// between the two ends, so the narrowing cast cannot wrap.
std::uint8_t Blend(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(static_cast<int>(from + t * (to - from)));
}

// t of a coordinate in [low, high]; a zero range gives 0 (the first colour).
float Share(float v, float low, float high) {
    return high > low ? (v - low) / (high - low) : 0.0f;
}

} // namespace

void Gradient::ModifyMesh(Engine::VertexHelper& vh) {
    // The empty check also protects vs[0] below.
    if (!isActiveAndEnabled() || vh.currentVertCount() == 0)
        return;
    std::vector<Engine::UIVertex> vs(static_cast<size_t>(vh.currentVertCount()));
    for (int i = 0; i < vh.currentVertCount(); ++i)
        vh.PopulateUIVertex(vs[static_cast<size_t>(i)], i);
    float low = vs[0].position.y, high = vs[0].position.y;
    for (const auto& v : vs) {
        low = std::min(low, v.position.y);
        high = std::max(high, v.position.y);
    }
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        auto& v = vs[static_cast<size_t>(i)];
        float t = Clamp01(Share(v.position.y, low, high));
        v.color = {Blend(bottomColor.r, topColor.r, t), Blend(bottomColor.g, topColor.g, t),
                   Blend(bottomColor.b, topColor.b, t), Blend(bottomColor.a, topColor.a, t)};
        vh.SetUIVertex(v, i);
    }
}

Engine::Color32 MultiGradient::GetColor(float value) const {
    const int count = static_cast<int>(colors.size());
    float q = value / _segment;
    // Casting NaN or a float outside int's range is undefined, so such values are replaced before
    // the cast; the clamp then makes them index 0.
    int index = std::isnan(q) || q >= 2147483648.0f || q < -2147483648.0f ? std::numeric_limits<int>::min()
                                                                          : static_cast<int>(q);
    // The last usable index is count - 2 because the next colour is read too. With three colours
    // the segment is 0.5: value 0.75 gives index 1 and t 0.5, and value 1 gives 2, clamped to 1,
    // with t 1, the last colour.
    index = std::clamp(index, 0, count - 2);
    float t = Clamp01((value - _segment * static_cast<float>(index)) / _segment);
    Engine::Color32 a = Engine::Color32::From(colors[static_cast<size_t>(index)]);
    Engine::Color32 b = Engine::Color32::From(colors[static_cast<size_t>(index) + 1]);
    return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}

void MultiGradient::ModifyMesh(Engine::VertexHelper& vh) {
    if (colors.size() < 2 || !isActiveAndEnabled() || vh.currentVertCount() == 0)
        return;
    // GetColor divides by this field, so it must be set before the colouring loop. Fewer than two
    // colours would make the divisor zero or wrap it, which the check above prevents.
    _segment = 1.0f / static_cast<float>(colors.size() - 1);
    auto coordinate = [this](const Engine::UIVertex& v) {
        return gradientType == GradientType::Vertical ? v.position.y : v.position.x;
    };
    std::vector<Engine::UIVertex> vs(static_cast<size_t>(vh.currentVertCount()));
    for (int i = 0; i < vh.currentVertCount(); ++i)
        vh.PopulateUIVertex(vs[static_cast<size_t>(i)], i);
    float low = coordinate(vs[0]), high = low;
    for (const auto& v : vs) {
        low = std::min(low, coordinate(v));
        high = std::max(high, coordinate(v));
    }
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        auto& v = vs[static_cast<size_t>(i)];
        Engine::Color32 c = GetColor(Share(coordinate(v), low, high));
        v.color = {c.r, c.g, c.b, v.color.a};
        vh.SetUIVertex(v, i);
    }
}

} // namespace ThirdTools

void DiamondManager::OnEnable() {
    if (transform().childCount() == 0)
        return;
    auto* particles = transform().GetChild(0)->gameObject()->GetComponent<Engine::ParticleSystem>();
    // At local y 0 the modifier is -1, at 600 it is 0 and at 1200 it is 1.
    if (particles)
        particles->gravityModifier = transform().localPosition().y / 600.0f - 1.0f;
}
