#pragma once

#include <span>
#include <vector>

#include "platform/math/Math.h"

namespace Voru::Core::Physics {

// The physics geometry of one pocket. Points hold (x, z).
class PocketListener {
public:
    int id = 0;
    // P1-P3 is the mouth line of the pocket test; P2 and P4 are the outer points,
    // moved outward by the width factor.
    Engine::float2 P1, P2, P3, P4;
    Engine::float3 HoleCenter;
    float HoleRadius = 0.0f;
    // Opening angle, degrees.
    float OpenAngle = 0.0f;
    // Cushion sides next to this pocket.
    std::vector<int> adjacentEdgeList;
    // Mouth points inset by one ball radius.
    Engine::float2 q1, q2;
    // Midpoint of P2 and P4.
    Engine::float2 P24CenterPoint2;
    Engine::float3 P24CenterPoint3;
    // Camera feature point in front of the pocket.
    Engine::float3 posForFeature;

    static constexpr Engine::float2 zArr{0.0f, 1.0f};
    static constexpr Engine::float2 xArr{1.0f, 0.0f};

    PocketListener() = default;
    PocketListener(int idx, Engine::float2 pt1, Engine::float2 pt2, Engine::float2 pt3, Engine::float2 pt4,
                   Engine::float3 ptcenter, float radius, std::span<const int> adjacentEdges, float openAngle,
                   float holeWidthFactor, float holeDist);

    // Widens the mouth and derives the feature point, midpoints and inset points.
    void SetPosition(float holeWidthFactor, float holeDist);

    Engine::float3 Target() const { return HoleCenter; }
    void ClearAdjacentEdge() { adjacentEdgeList.clear(); }
    void AddAdjacentEdge(int edgeId) { adjacentEdgeList.push_back(edgeId); }

    // The unit axes along which pocket `id` widens its outer points (pointIndex 2 or 4).
    static Engine::float2 GetOffsetForHoleAndPoint(int id, int pointIndex);
};

} // namespace Voru::Core::Physics
