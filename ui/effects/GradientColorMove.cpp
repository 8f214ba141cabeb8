/*
 * Recolours a graphic's vertices from two colours each time its mesh is modified. Update advances
 * the clock and calls Dirty every frame, and the horizontal global gradient turns that clock into
 * a shift. ModifyMesh expands the mesh into a triangle stream, works out the bounds the mode
 * needs, colours each vertex and writes the stream back. Local mode needs no bounds and picks
 * colours by a vertex's place in its quad.
 */
#include "ui/effects/GradientColorMove.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/ui/Color32.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

using Engine::Color;

namespace {
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// A zero extent puts every vertex at the gradient's start.
float Fraction(float num, float den) {
    return den != 0.0f ? num / den : 0.0f;
}
} // namespace

void GradientColorMove::Update() {
    time += Engine::Time::deltaTime();
    Dirty();
}

// Vertical runs from the first colour at maxY to the second at minY and ignores time.
Color GradientColorMove::Gradient(float x, float y, float minX, float maxX, float minY, float maxY) const {
    if (m_GradientDirection == GradientDirection::Vertical)
        return Lerp(m_FirstColor, m_SecondColor, std::clamp(Fraction(maxY - y, maxY - minY), 0.0f, 1.0f));
    // The absolute value mirrors the pattern about the moving origin and keeps the fmod result
    // from going negative.
    const float o = Fraction(std::fabs(x - minX - time * speed), maxX - minX);
    const float p = std::fmod(o, period);
    const float q = std::clamp(p, 0.0f, 1.0f);
    // The second half of a period runs back towards the first colour. With period 1, p = 0.3 is
    // 30% of the way to the second colour, p = 0.5 is the even mix, and p = 0.8 is 80% of the way
    // back to the first.
    return p > period / 2.0f ? Lerp(m_SecondColor, m_FirstColor, q) : Lerp(m_FirstColor, m_SecondColor, q);
}

void GradientColorMove::ModifyMesh(Engine::VertexHelper& vh) {
    if (!isActiveAndEnabled() || vh.currentVertCount() == 0)
        return;
    std::vector<Engine::UIVertex> list;
    vh.GetUIVertexStream(list);
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    if (m_GradientMode == GradientMode::GlobalFullRect) {
        const Engine::RectTransform* rt = GetComponent<Engine::RectTransform>();
        const Engine::Rect r = rt ? rt->rect() : Engine::Rect{-50.0f, -50.0f, 100.0f, 100.0f};
        minX = r.x;
        maxX = r.x + r.width;
        minY = r.y;
        maxY = r.y + r.height;
    } else if (m_GradientMode == GradientMode::GlobalTextArea && !list.empty()) {
        // Seeded from a real vertex; starting from 0 would stretch the area to the origin for text
        // lying away from it.
        minX = maxX = list[0].position.x;
        minY = maxY = list[0].position.y;
        for (const Engine::UIVertex& v : list) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
    }
    // One bit for each of a quad's six stream vertices, set where the first colour goes: 49 is
    // bits 0, 4 and 5, and 35 is bits 0, 1 and 5.
    const unsigned mask = m_GradientDirection == GradientDirection::Horizontal ? 49u : 35u;
    for (size_t j = 0; j < list.size(); ++j) {
        Engine::UIVertex& v = list[j];
        const Color g = m_GradientMode == GradientMode::Local
                            ? ((mask >> (j % 6)) & 1u ? m_FirstColor : m_SecondColor)
                            : Gradient(v.position.x, v.position.y, minX, maxX, minY, maxY);
        const Color c = v.color.ToColor();
        Color out = g;
        if (m_ColorMode == ColorMode::Additive)
            out = {c.r + g.r, c.g + g.g, c.b + g.b, c.a + g.a};
        else if (m_ColorMode == ColorMode::Multiply)
            out = {c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a};
        Engine::Color32 o = Engine::Color32::From(out);
        // Must run before v.color is overwritten, as it needs the original alpha. The integer
        // division drops the fraction: 200 × 128 / 255 gives 100.
        if (m_UseGraphicAlpha)
            o.a = static_cast<std::uint8_t>(o.a * v.color.a / 255);
        v.color = o;
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(list);
}
