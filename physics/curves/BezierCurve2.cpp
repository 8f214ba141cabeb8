/*
 * Bends a Bézier curve by shifting its inner control points before evaluation. The shifted list is
 * built afresh on each call and handed to BezierCurve. The end nodes stay put, so the curve keeps
 * its ends.
 */
#include "physics/curves/BezierCurve2.h"

#include "physics/curves/BezierCurve.h"
#include "physics/detail/CurveMath.h"

namespace Mechanics {

using Engine::float3;

std::vector<float3> BezierCurve2::GetNewNodes(float magnit, std::span<const float3> nodes) {
    std::vector<float3> out(nodes.begin(), nodes.end());
    if (nodes.size() <= 2) {
        return out;
    }
    float m = magnit < 0.0f ? 0.0f : (magnit > 1.0f ? 1.0f : magnit);
    // Maps magnit 0 to -2, 0.5 to 0 (no shift) and 1 to 2.
    float k = -2.0f + 4.0f * m;
    for (size_t i = 1; i + 1 < nodes.size(); ++i) {
        // Neighbours come from nodes, not out, so earlier shifts do not feed into later ones.
        float3 a = nodes[i - 1];
        float3 p = nodes[i];
        float3 b = nodes[i + 1];
        float3 push = detail::NormalizeCurve(p - b) * (Engine::length(a - p) / 2.0f) +
                      detail::NormalizeCurve(p - a) * (Engine::length(p - b) / 2.0f);
        out[i] = p + (push * k) / 2.0f;
    }
    return out;
}

float3 BezierCurve2::CalculateValue(float magnit, float time01, std::span<const float3> nodes) {
    return BezierCurve::CalculateValue(time01, GetNewNodes(magnit, nodes));
}

float BezierCurve2::CalculateLength(float magnit, int smoothDivisions, std::span<const float3> nodes) {
    return BezierCurve::CalculateLength(smoothDivisions, GetNewNodes(magnit, nodes));
}

} // namespace Mechanics
