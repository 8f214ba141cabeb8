#pragma once

#include <span>
#include <vector>

#include "platform/math/Math.h"

// A convex polygon on the table plane (table x and z; float2::y holds z) and whether a
// point lies inside it. Edges are kept as z = a·x + b with k telling the edge's
// direction; the containment test itself takes the sign of each edge's cross product,
// which is the same test on slanted edges and also holds on edges parallel to z, where
// the slope is infinite.
class Polygen {
public:
    std::vector<Engine::float2> vertices;
    std::vector<float> a;
    std::vector<float> b;
    std::vector<bool> k; // the edge runs towards decreasing x

    // Takes the x and z of the points.
    void Init(std::span<const Engine::float3> points);
    void Init(std::vector<Engine::float2> points);
    void PreCalculate();
    // True when the point lies on the same side of every edge; false for fewer than 3
    // edges. A point on an edge is on its "not left" side: outside when the vertices run
    // counter-clockwise (x right, z up), inside when they run clockwise.
    bool CheckPointOnPolygen(Engine::float3 p) const;
};
