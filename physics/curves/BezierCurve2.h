#pragma once

#include <span>
#include <vector>

#include "platform/math/Math.h"

namespace Mechanics {

// Bézier curve whose inner control points are first pushed away from (magnit above
// 0.5) or pulled towards (below 0.5) their neighbours. Stateless.
struct BezierCurve2 {
    // Empty input: empty; one or two nodes: a copy; else first and last copied, each inner
    // node P (neighbours A, B) moved by k·(n(P−B)·|A−P|/2 + n(P−A)·|P−B|/2)/2, k = −2 + 4·clamp(magnit, 0, 1).
    static std::vector<Engine::float3> GetNewNodes(float magnit, std::span<const Engine::float3> nodes);
    static Engine::float3 CalculateValue(float magnit, float time01, std::span<const Engine::float3> nodes);
    static float CalculateLength(float magnit, int smoothDivisions, std::span<const Engine::float3> nodes);
};

} // namespace Mechanics
