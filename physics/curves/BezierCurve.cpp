/*
 * Evaluates a Bézier curve by repeated interpolation and derives everything else from sampled
 * points. Length adds up chords, and a tangent is the direction between two close points. Normals
 * difference two close tangents, and the binormal crosses both.
 */
#include "physics/curves/BezierCurve.h"

#include <vector>

#include "physics/detail/CurveMath.h"

namespace Mechanics {

using Engine::float3;

float3 BezierCurve::CalculateValue(float time01, std::span<const float3> nodes) {
    if (nodes.empty()) {
        return {};
    }
    if (nodes.size() == 1) {
        return nodes[0];
    }
    float t = time01 < 0.0f ? 0.0f : (time01 > 1.0f ? 1.0f : time01);
    std::vector<float3> p(nodes.begin(), nodes.end());
    // Works in place: p[i + 1] is still unblended when p[i] needs it. Three nodes take 2 + 1
    // blends.
    for (size_t n = p.size() - 1; n > 0; --n) {
        for (size_t i = 0; i < n; ++i) {
            p[i] = detail::Lerp(p[i], p[i + 1], t);
        }
    }
    return p[0];
}

float BezierCurve::CalculateLength(int smoothDivisions, std::span<const float3> nodes) {
    if (nodes.size() < 2) {
        return 0.0f;
    }
    float h = detail::LengthStep(smoothDivisions, nodes.size());
    float sum = 0.0f;
    // The last t + h may pass 1; CalculateValue clamps it, so the final chord ends on the last
    // node.
    for (float t = 0.0f; t < 1.0f; t += h) {
        sum += Engine::length(CalculateValue(t, nodes) - CalculateValue(t + h, nodes));
    }
    return sum;
}

float3 BezierCurve::CalculateTangent(float time01, std::span<const float3> nodes) {
    return detail::NormalizeCurve((CalculateValue(time01 + 0.0001f, nodes) - CalculateValue(time01, nodes)) * 10000.0f);
}

float3 BezierCurve::CalculateNormal(float time01, std::span<const float3> nodes) {
    return detail::NormalizeCurve((CalculateTangent(time01 + 0.0001f, nodes) - CalculateTangent(time01, nodes)) *
                                  10000.0f);
}

float3 BezierCurve::CalculateBinormal(float time01, std::span<const float3> nodes) {
    return -detail::NormalizeCurve(Engine::cross(CalculateTangent(time01, nodes), CalculateNormal(time01, nodes)));
}

} // namespace Mechanics
