#pragma once

#include <span>

#include "platform/math/Math.h"

namespace Mechanics {

// Piecewise quadratic through a list of points, parameterised by chord length: each
// run of three points defines one parabola, and an inner segment is the mean of the
// two parabolas that cover it. Stateless.
struct QuadraticCurve {
    // p(t) = a·t² + b·t + c through node1 at time0, node2 at time0 + |node1 − node2| and
    // node3 one chord further.
    static void GetABC(float time0, Engine::float3 node1, Engine::float3 node2, Engine::float3 node3, Engine::float3& a,
                       Engine::float3& b, Engine::float3& c);
    // p(time); zero outside [time0, time0 + both chords].
    static Engine::float3 CalculateValue(float time0, float time, Engine::float3 node1, Engine::float3 node2,
                                         Engine::float3 node3);
    // Value at the fraction time01 of the polyline length (not clamped).
    static Engine::float3 CalculateValue(float time01, std::span<const Engine::float3> nodes);
    // Polyline length; 0 for fewer than 2 nodes.
    static float CalculateLength(std::span<const Engine::float3> nodes);
    // Sum of sampled chords with the Bézier step, while t < 1 − step.
    static float CalculateLength(int smoothDivisions, std::span<const Engine::float3> nodes);
};

} // namespace Mechanics
