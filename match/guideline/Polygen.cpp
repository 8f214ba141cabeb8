/*
 * Tests whether a point lies within a convex polygon on the x-z plane, ignoring height. Either
 * Init replaces the vertices and rebuilds the per-edge values; the test itself reads the vertices
 * alone. The y of a stored vertex holds the world z.
 */
#include "match/guideline/Polygen.h"

#include <cmath>
#include <limits>

void Polygen::Init(std::span<const Engine::float3> points) {
    vertices.clear();
    vertices.reserve(points.size());
    for (const auto& p : points) {
        vertices.push_back({p.x, p.z});
    }
    PreCalculate();
}

void Polygen::Init(std::vector<Engine::float2> points) {
    vertices = std::move(points);
    PreCalculate();
}

void Polygen::PreCalculate() {
    a.clear();
    b.clear();
    k.clear();
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const Engine::float2 vi = vertices[i];
        // The modulo joins the last vertex to the first, closing the outline.
        const Engine::float2 vj = vertices[(i + 1) % n];
        const float dx = vi.x - vj.x;
        const float dz = vi.y - vj.y;
        const float cross = vi.x * vj.y - vi.y * vj.x;
        if (dx != 0.0f) {
            a.push_back(dz / dx);
            b.push_back(cross / dx);
        } else {
            // Parallel to z: the slope form has no finite value (the test does not use it).
            const float inf = std::numeric_limits<float>::infinity();
            a.push_back(std::copysign(inf, dz));
            b.push_back(std::copysign(inf, cross));
        }
        k.push_back(dx > 0.0f);
    }
}

bool Polygen::CheckPointOnPolygen(Engine::float3 p) const {
    const size_t n = vertices.size();
    if (n < 3) {
        return false;
    }
    // Inside means the same side of every edge, so either winding works. A point exactly on an
    // edge yields false for that edge: it counts as outside when the inner side is true, and can
    // count as inside with the opposite winding.
    bool first = false;
    for (size_t i = 0; i < n; ++i) {
        const Engine::float2 vi = vertices[i];
        const Engine::float2 vj = vertices[(i + 1) % n];
        // (vj - vi) x (p - vi) > 0 is the slope form's side test on either edge direction.
        const bool s = (vj.x - vi.x) * (p.z - vi.y) - (vj.y - vi.y) * (p.x - vi.x) > 0.0f;
        if (i == 0) {
            first = s;
        } else if (s != first) {
            return false;
        }
    }
    return true;
}
