// The table-geometry markers' overlays. Each uses its object's world position, its
// axes and its world scale.

#include <cmath>
#include <numbers>

#include "match/editor/GizmosCircle.h"
#include "match/editor/GizmosCube.h"
#include "match/editor/GizmosLine.h"
#include "match/editor/GizmosNode.h"
#include "match/editor/GizmosPocket.h"
#include "match/editor/GizmosQuad.h"
#include "match/editor/GizmosRay.h"
#include "match/editor/GizmosSphere.h"
#include "match/editor/GizmosTableArea.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"

using Engine::Color;
using Engine::float3;
using Engine::Gizmos;
using Engine::Transform;

namespace {

constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};

float3 Position(const Engine::Component& c) {
    return c.transform().position();
}
float3 Scale(const Engine::Component& c) {
    return c.transform().lossyScale();
}

// The closed polygon through the children's positions in child order.
void DrawChildPolygon(const Transform& t) {
    int n = t.childCount();
    for (int i = 0; i < n; ++i)
        Gizmos::DrawLine(t.GetChild(i)->position(), t.GetChild((i + 1) % n)->position());
}

} // namespace

void GizmosCircle::OnDrawGizmosSelected() {
    Gizmos::color = kCyan;
    // The angle steps by 2 pi / nodeCounts below 2 pi: one chord per node. A count below 1
    // draws nothing (as a loop on the angle it would never end for a negative count).
    if (nodeCounts < 1)
        return;
    const Transform& t = transform();
    float3 centre = t.position(), right = t.right(), forward = t.forward();
    float r = Scale(*this).x / 2;
    float step = 2 * std::numbers::pi_v<float> / static_cast<float>(nodeCounts);
    auto at = [&](int i) {
        float a = step * static_cast<float>(i);
        return centre + right * (std::cos(a) * r) + forward * (std::sin(a) * r);
    };
    for (int i = 0; i < nodeCounts; ++i)
        Gizmos::DrawLine(at(i), at(i + 1));
}

void GizmosCube::OnDrawGizmosSelected() {
    Gizmos::color = kWhite;
    DrawGizmosCube(transform());
}

void GizmosCube::DrawGizmosCube(const Transform& cube) {
    float3 s = cube.lossyScale();
    float3 c = cube.position();
    float3 x = cube.right() * (s.x / 2), y = cube.up() * (s.y / 2), z = cube.forward() * (s.z / 2);
    auto corner = [&](int i) { return c + ((i & 1) ? x : -x) + ((i & 2) ? y : -y) + ((i & 4) ? z : -z); };
    // Corners i and j share an edge when they differ in one axis bit.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit))
                Gizmos::DrawLine(corner(i), corner(i | bit));
}

void GizmosLine::OnDrawGizmosSelected() {
    Gizmos::color = kBlue;
    DrawGizmosQuad(transform());
}

void GizmosLine::DrawGizmosQuad(const Transform& quad) {
    float3 s = quad.lossyScale(), p = quad.position();
    float3 half = quad.right() * (s.x / 2);
    Gizmos::DrawLine(p + half, p - half);
    Gizmos::DrawLine(p, p - quad.forward() * s.z);
}

void GizmosNode::OnDrawGizmosSelected() {
    Gizmos::color = kYellow;
    Gizmos::DrawWireSphere(Position(*this), Scale(*this).x / 2);
}

void GizmosPocket::OnDrawGizmos() {
    const Transform& t = transform();
    pocketCount = t.childCount();
    // A pocket's mouth is its first four children; a pocket with fewer has no mouth and
    // its cushion lines end at the pocket itself.
    auto hasMouth = [](const Transform& pocket) { return pocket.childCount() >= 4; };
    for (int i = 0; i < pocketCount; ++i) {
        const Transform& pocket = *t.GetChild(i);
        const Transform& next = *t.GetChild((i + 1) % pocketCount);
        auto c = [&](int k) { return pocket.GetChild(k)->position(); };
        if (hasMouth(pocket)) {
            Gizmos::DrawLine(c(0), c(1));
            Gizmos::DrawLine(c(1), c(3));
            Gizmos::DrawLine(c(3), c(2));
            Gizmos::DrawLine(c(2), c(0));
        }
        float3 from = hasMouth(pocket) ? c(3) : pocket.position();
        float3 to = hasMouth(next) ? next.GetChild(1)->position() : next.position();
        Gizmos::DrawLine(from, to);
    }
}

void GizmosQuad::OnDrawGizmosSelected() {
    Gizmos::color = kGreen;
    float3 s = Scale(*this);
    Gizmos::DrawCube(Position(*this), {s.x, 0, s.y});
}

void GizmosQuad::DrawGizmosQuad(const Transform& quad) {
    float3 s = quad.lossyScale(), p = quad.position();
    float3 x = quad.right() * (s.x / 2), y = quad.up() * (s.y / 2);
    Gizmos::DrawLine(p - x - y, p + x - y);
    Gizmos::DrawLine(p + x - y, p + x + y);
    Gizmos::DrawLine(p + x + y, p - x + y);
    Gizmos::DrawLine(p - x + y, p - x - y);
    Gizmos::DrawLine(p, p - quad.forward() * s.z);
}

void GizmosRay::OnDrawGizmosSelected() {
    Gizmos::color = kRed;
    Gizmos::DrawRay(Position(*this), transform().forward() * 0.1f);
}

void GizmosSphere::OnDrawGizmosSelected() {
    Gizmos::color = kRed;
    Gizmos::DrawSphere(Position(*this), Scale(*this).x / 2);
}

void GizmosTableArea::OnDrawGizmos() {
    Gizmos::color = kYellow;
    DrawChildPolygon(transform());
}

void GizmosTableArea::OnDrawGizmosSelected() {
    Gizmos::color = kBlue;
    DrawChildPolygon(transform());
}
