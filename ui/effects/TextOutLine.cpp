/*
 * ModifyVertices walks the rings and calls Copy once per sample. Each call appends the unmoved
 * glyphs to the end of the list and turns the block they came from into a shifted, coloured copy.
 * The start index then moves on by n, so the last n vertices are the original glyphs, which lets
 * them draw over the outline.
 */
#include "ui/effects/TextOutLine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/ui/Color32.h"

using Engine::Color;
using Engine::UIVertex;

void TextOutLine::SetCircleCount(int v) {
    m_circleCount = std::max(1, v);
    Dirty();
}
void TextOutLine::SetFirstSample(int v) {
    m_firstSample = std::max(2, v);
    Dirty();
}
void TextOutLine::SetSampleIncrement(int v) {
    m_sampleIncrement = std::max(1, v);
    Dirty();
}
void TextOutLine::SetTopColor(Color c) {
    TopColor = c;
    Dirty();
}
void TextOutLine::SetBottomColor(Color c) {
    BottomColor = c;
    Dirty();
}

void TextOutLine::Copy(std::vector<UIVertex>& verts, size_t start, size_t count, size_t block, float dx,
                       float dy) const {
    for (size_t k = start; k < start + count; k += block) {
        const size_t end = std::min(k + block, start + count);
        // The glyph's top and bottom edges: its highest and lowest vertex. (Its first and last
        // vertex are those edges only in quad order; a triangle stream ends on the first.)
        float top = verts[k].position.y, bottom = top;
        for (size_t j = k; j < end; ++j) {
            top = std::max(top, verts[j].position.y);
            bottom = std::min(bottom, verts[j].position.y);
        }
        // Zero or negative, since bottom is never above top: with top 10 and bottom 0, a vertex at
        // 5 gives -5 / -10 = 0.5.
        const float span = bottom - top;
        for (size_t j = k; j < end; ++j) {
            // Taken by value, because push_back may reallocate the vector.
            UIVertex v = verts[j];
            verts.push_back(v);
            // A glyph of no height takes the top colour.
            const float t = span != 0.0f ? std::clamp((v.position.y - top) / span, 0.0f, 1.0f) : 0.0f;
            const Color c{TopColor.r + (BottomColor.r - TopColor.r) * t, TopColor.g + (BottomColor.g - TopColor.g) * t,
                          TopColor.b + (BottomColor.b - TopColor.b) * t, TopColor.a + (BottomColor.a - TopColor.a) * t};
            Engine::Color32 c32 = Engine::Color32::From(c);
            // Scales the gradient's alpha by the vertex's own, so faded text gets a faded outline:
            // 200 with a vertex alpha of 128 gives 100.
            c32.a = static_cast<std::uint8_t>(static_cast<float>(c32.a) * (static_cast<float>(v.color.a) / 255.0f));
            v.position.x += dx;
            v.position.y += dy;
            v.color = c32;
            verts[j] = v;
        }
    }
}

void TextOutLine::ModifyVertices(std::vector<UIVertex>& verts) {
    if (!isActiveAndEnabled())
        return;
    const Engine::Text* text = curText.Get();
    if (!text)
        return;
    const size_t n = verts.size();
    const size_t letters =
        static_cast<size_t>(std::count_if(text->text().begin(), text->text().end(), [](char ch) { return ch != ' '; }));
    // A block of zero vertices would keep the loop in Copy from ever advancing.
    if (n == 0 || letters == 0 || n / letters == 0)
        return;
    const size_t block = n / letters;
    const int rings = m_circleCount;
    // Sums the samples of all rings plus one for the original: the defaults give 2 * (2 * 1 + 8) /
    // 2 = 10 copies (4 + 6), hence 11n vertices.
    verts.reserve(n * static_cast<size_t>(rings * (m_sampleIncrement * (rings - 1) + 2 * m_firstSample) / 2 + 1));
    const Engine::float2 distance = effectDistance();
    constexpr float kTwoPi = 6.28318530717958647692f;
    size_t start = 0;
    int samples = m_firstSample;
    for (int i = 1; i <= rings; ++i) {
        if (samples > 0) {
            const float step = kTwoPi / static_cast<float>(samples);
            // Odd rings start half a step round: four samples on ring 1 begin at 45 degrees, ring
            // 2 begins at 0.
            float angle = step * static_cast<float>(i % 2) * 0.5f;
            for (int s = 0; s < samples; ++s) {
                const float dx = distance.x / static_cast<float>(rings) * static_cast<float>(i) * std::cos(angle);
                const float dy = distance.y / static_cast<float>(rings) * static_cast<float>(i) * std::sin(angle);
                Copy(verts, start, n, block, dx, dy);
                angle += step;
                start += n;
            }
        }
        samples += m_sampleIncrement;
    }
}
