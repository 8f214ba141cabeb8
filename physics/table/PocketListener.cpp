/*
 * Derives one pocket's geometry from its jaw points. The constructor stores the raw points and
 * SetPosition then widens P2 and P4 by the per-pocket directions and computes all other points
 * from the widened ones.
 */
#include "physics/table/PocketListener.h"

#include <cmath>

#include "physics/PhysicsStaticParams.h"

namespace Voru::Core::Physics {

using Engine::float2;
using Engine::float3;

PocketListener::PocketListener(int idx, float2 pt1, float2 pt2, float2 pt3, float2 pt4, float3 ptcenter, float radius,
                               std::span<const int> adjacentEdges, float openAngle, float holeWidthFactor,
                               float holeDist)
    : id(idx), P1(pt1), P2(pt2), P3(pt3), P4(pt4), HoleCenter(ptcenter), HoleRadius(radius) {
    SetPosition(holeWidthFactor, holeDist);
    adjacentEdgeList.assign(adjacentEdges.begin(), adjacentEdges.end());
    OpenAngle = openAngle;
}

// Any pointIndex other than 2 is treated as 4, and an id outside 0 to 5 gets (1, 0) for both
// points.
float2 PocketListener::GetOffsetForHoleAndPoint(int id, int pointIndex) {
    const bool p2 = pointIndex == 2;
    switch (id) {
    case 0:
        return p2 ? float2{0.0f, -1.0f} : float2{1.0f, 0.0f};
    case 1:
        return p2 ? float2{-1.0f, 0.0f} : float2{1.0f, 0.0f};
    case 2:
        return p2 ? float2{-1.0f, 0.0f} : float2{0.0f, -1.0f};
    case 3:
        return p2 ? float2{0.0f, 1.0f} : float2{-1.0f, 0.0f};
    case 4:
        return p2 ? float2{1.0f, 0.0f} : float2{-1.0f, 0.0f};
    case 5:
        return p2 ? float2{1.0f, 0.0f} : float2{0.0f, 1.0f};
    default:
        return {1.0f, 0.0f};
    }
}

namespace {
// Divided by the length (not scaled by its reciprocal); zero for a zero-length d.
float2 DivideByLength(float2 v, float2 d) {
    // At or below the smallest normal float the result is zero, so coincident points drop a term
    // instead of spreading NaN.
    const float l2 = Engine::dot(d, d);
    return l2 > Engine::FLT_MIN_NORMAL ? v / std::sqrt(l2) : float2{};
}
float2 Perp(float2 d) {
    return DivideByLength(float2{d.y, -d.x}, d);
}
float2 Dir(float2 d) {
    return DivideByLength(d, d);
}
} // namespace

void PocketListener::SetPosition(float holeWidthFactor, float holeDist) {
    // Adds to the stored points, so a second call widens again. With id 1 and factor 2, P2 moves
    // 0.2 toward -x and P4 0.2 toward +x.
    P2 += GetOffsetForHoleAndPoint(id, 2) * 0.1f * holeWidthFactor;
    P4 += GetOffsetForHoleAndPoint(id, 4) * 0.1f * holeWidthFactor;

    float2 n = Engine::normalizesafe(P1 + P3 - P2 - P4);
    posForFeature = {(P1.x + P3.x) * 0.5f + n.x * holeDist, 0.0f, (P1.y + P3.y) * 0.5f + n.y * holeDist};

    P24CenterPoint2 = (P2 + P4) * 0.5f;
    P24CenterPoint3 = {P24CenterPoint2.x, 0.0f, P24CenterPoint2.y};

    const float R = PhysicsStaticParams::BallRadius;
    // With P1 (1, 0), P2 (1, 1), P3 (-1, 0) and P4 (-1, 1), q1 is (1, -R) and q2 is (-1, -R).
    q1 = P1 + R * (Perp(P1 - P3) + Perp(P1 - P2) + Dir(P1 - P3));
    q2 = P3 + R * (Perp(P1 - P3) - Perp(P3 - P4) - Dir(P1 - P3));
}

} // namespace Voru::Core::Physics
