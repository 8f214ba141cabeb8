#pragma once

#include <span>

#include "platform/math/Math.h"

namespace Mechanics {

// Bézier curve of degree count − 1 through a list of control points. Stateless.
struct BezierCurve {
    // Missing or empty nodes: zero; one node: that node; else de Casteljau at time01 clamped to [0, 1].
    static Engine::float3 CalculateValue(float time01, std::span<const Engine::float3> nodes);
    // Sum of chords with step 0.5 / (clamp(smoothDivisions, 1, 100) · (count − 1)); 0 for fewer than 2 nodes.
    static float CalculateLength(int smoothDivisions, std::span<const Engine::float3> nodes);
    static Engine::float3 CalculateTangent(float time01, std::span<const Engine::float3> nodes);
    static Engine::float3 CalculateNormal(float time01, std::span<const Engine::float3> nodes);
    static Engine::float3 CalculateBinormal(float time01, std::span<const Engine::float3> nodes);
};

} // namespace Mechanics
