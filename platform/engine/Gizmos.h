#pragma once

// The editor's overlay recorder. Headless there is no editor view: what markers draw
// is recorded as shapes with the colour current at the call, for tools and tests to
// read. Repaint runs one editor repaint over every overlay drawer.

#include <vector>

#include "platform/engine/Color.h"
#include "platform/math/Math.h"

namespace Engine {

struct GizmoShape {
    enum class Kind { Line, WireSphere, Sphere, Cube };
    Kind kind = Kind::Line;
    Color color;
    // Line: from -> to. Spheres: centre a, radius. Cube: centre a, size b.
    float3 a{};
    float3 b{};
    float radius = 0;
    bool operator==(const GizmoShape&) const = default;
};

class Gizmos {
public:
    // The colour the next shapes take; white at the start of every repaint.
    static Color color;

    static void DrawLine(float3 from, float3 to);
    static void DrawRay(float3 from, float3 direction);
    static void DrawWireSphere(float3 center, float radius);
    static void DrawSphere(float3 center, float radius);
    // A solid box.
    static void DrawCube(float3 center, float3 size);

    // One editor repaint: every drawer on an active object, enabled, in creation order,
    // draws its always-shown overlay, and the drawers of the selected object also their
    // selected one. The recording is cleared first.
    static void Repaint();

    static const std::vector<GizmoShape>& Recorded();
    static void Clear();
};

} // namespace Engine
