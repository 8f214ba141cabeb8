/*
 * Builds the outline into the text's mesh. ModifyMesh takes the vertices out, runs ApplyShadow
 * once per offset and puts the longer list back. Each pass turns the current glyph range into a
 * shifted copy and appends the untouched glyphs, which the next pass then works on.
 */
#include "ui/BetterOutline.h"

#include <vector>

#include "core/Tools/DeviceLevelHelper.h"
#include "platform/engine/ui/Text.h"

namespace {

constexpr const char* FANCY_SHADER = "Text Effects/Fancy Text";

// Turns the range [start, end) into copies moved by (x, y) in the colour, and
// appends the range's vertices unchanged after everything, so they draw on top.
void ApplyShadow(std::vector<Engine::UIVertex>& verts, Engine::Color32 color, size_t start, size_t end, float x,
                 float y, bool useGraphicAlpha) {
    verts.reserve(verts.size() + (end - start));
    for (size_t i = start; i < end; ++i) {
        Engine::UIVertex v = verts[i];
        verts.push_back(v);
        v.position.x += x;
        v.position.y += y;
        Engine::Color32 c = color;
        // Alphas of 128 and 128 give 128 * 128 / 255 = 64. verts[i] still holds the glyph's own
        // colour here.
        if (useGraphicAlpha)
            c.a = static_cast<std::uint8_t>(c.a * verts[i].color.a / 255);
        v.color = c;
        verts[i] = v;
    }
}

} // namespace

void BetterOutline::ModifyMesh(Engine::VertexHelper& vh) {
    if (!isActiveAndEnabled())
        return;
    if (!_hasInit) {
        _isLowLevel = DeviceLevelHelper::JudgeDeviceLevel() == DeviceLevel::Low;
        _hasInit = true;
    }
    std::vector<Engine::UIVertex> verts = vh.vertices();
    const Engine::Color32 color = Engine::Color32::From(effectColor);
    const float dx = effectDistance.x;
    const float dy = effectDistance.y;
    std::vector<Engine::float2> passes;
    if (_isLowLevel && LowSwitch) {
        passes = {{dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy}};
    } else {
        // About 1 over the square root of 2: with x and y distances of 1 the diagonal copies lie
        // as far out as the side ones.
        const float d = 0.707f;
        passes = {{-d * dx, -d * dy}, {-d * dx, d * dy}, {d * dx, -d * dy}, {d * dx, d * dy},
                  {-dx, 0.0f},        {dx, 0.0f},        {0.0f, -dy},       {0.0f, dy}};
    }
    size_t start = 0;
    size_t end = verts.size();
    for (const Engine::float2 p : passes) {
        ApplyShadow(verts, color, start, end, p.x, p.y, useGraphicAlpha);
        // With 100 vertices the first pass leaves copies at 0–99 and glyphs at 100–199, so the
        // second starts at 100.
        start = end;
        end = verts.size();
    }
    const Engine::Graphic* g = graphic();
    // After the last pass start is the first untouched glyph vertex, and everything below it is a
    // copy.
    if (g && g->material && g->material->shader == FANCY_SHADER)
        for (size_t i = 0; i < start; ++i)
            verts[i].uv1 = {};
    vh.Clear();
    for (const Engine::UIVertex& v : verts)
        vh.AddVert(v);
}
