/*
 * Rewrites the corners of each glyph in a text mesh so the line follows an arc, with one angle
 * shared by a glyph's four corners.
 */
#include "ui/CurveTitleText.h"

#include "ui/detail/GlyphBend.h"

void CurveTitleText::ModifyMesh(Engine::VertexHelper& vh) {
    if (!UIDetail::CanBend(*this, radius, vh))
        return;
    const int count = vh.currentVertCount();
    verts = vh.vertices();
    const size_t glyphs = static_cast<size_t>(count / 4);
    const float r = static_cast<float>(radius);
    const float o = (verts[3].position.x + verts[(glyphs - 1) * 4 + 1].position.x) * 0.5f;
    for (size_t g = 0; g < glyphs; ++g) {
        const size_t base = g * 4;
        const Engine::float3 c = (verts[base + 1].position + verts[base + 3].position) * 0.5f;
        // With spaceCoff 1 and radius -500, a glyph centred 50 units right of the middle gets
        // -0.1.
        const float theta = spaceCoff * (c.x - o) / r;
        for (size_t j = 0; j < 4; ++j) {
            Engine::UIVertex v = verts[base + j];
            v.position = UIDetail::BendVertex(v.position, c, theta, c.y, r);
            vh.SetUIVertex(v, static_cast<int>(base + j));
        }
    }
}
