/*
 * Makes two passes over the mesh: the first finds the bounds of all vertices, the second writes
 * each vertex's share of them, so the bounds must be complete before any colour is written.
 */
#include "ui/SlicedGradient.h"

#include <algorithm>
#include <cstdint>

namespace {
// A mesh without width (or height) has every vertex at its start.
std::uint8_t Share(float v, float lo, float hi) {
    if (!(hi > lo))
        return 0;
    // The fraction is cut, not rounded: v = 50 between 0 and 200 gives 63.75, stored as 63.
    return static_cast<std::uint8_t>(std::clamp((v - lo) / (hi - lo) * 255.0f, 0.0f, 255.0f));
}
} // namespace

void SlicedGradient::ModifyMesh(Engine::VertexHelper& vh) {
    if (!isActiveAndEnabled() || vh.currentVertCount() == 0)
        return;
    Engine::UIVertex v;
    vh.PopulateUIVertex(v, 0);
    float minX = v.position.x, maxX = minX, minY = v.position.y, maxY = minY;
    for (int i = 1; i < vh.currentVertCount(); ++i) {
        vh.PopulateUIVertex(v, i);
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        vh.PopulateUIVertex(v, i);
        v.color.r = Share(v.position.x, minX, maxX);
        v.color.g = Share(v.position.y, minY, maxY);
        v.color.b = 0;
        vh.SetUIVertex(v, i);
    }
}
