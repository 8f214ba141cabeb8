/*
 * Moves the glyph quads of a text onto a circle, line by line. ModifyMesh pairs the generator's
 * lines with the text split at line feeds, finds each line's glyph range, sums the angles its
 * glyphs take and then turns each glyph by its distance from the line's middle. It relies on four
 * vertices per drawn character, in text order.
 */
#include "ui/CurveText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/detail/GlyphBend.h"

namespace {

constexpr float RAD2DEG = 180.0f / std::numbers::pi_v<float>;

std::vector<std::u32string> SplitLines(const std::string& text) {
    // Starts with one line, so an empty text still yields an empty line.
    std::vector<std::u32string> lines(1);
    for (char32_t ch : Engine::Font::CodePoints(text)) {
        if (ch == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(ch);
    }
    return lines;
}

} // namespace

void CurveText::ModifyMesh(Engine::VertexHelper& vh) {
    if (!UIDetail::CanBend(*this, radius, vh))
        return;
    const int count = vh.currentVertCount();
    auto* mText = GetComponent<Engine::Text>();
    if (!mText)
        return;
    // A copy: widths and centres are read from the unbent vertices while the bent ones go into vh.
    verts = vh.vertices();
    textStrArr = SplitLines(mText->text());
    const std::vector<Engine::UILineInfo>& lines = mText->cachedTextGenerator().lines;
    const int glyphs = count / 4;
    const float r = static_cast<float>(radius);
    // Each line's glyphs follow the earlier lines' glyphs; line feeds draw none.
    for (size_t li = 0; li < lines.size() && li < textStrArr.size(); ++li) {
        // Earlier line feeds count in startCharIdx but have no quad: for ab, a line feed and cd,
        // the second line starts at character 3 but glyph 2.
        const int currentLineStartIndex = lines[li].startCharIdx - static_cast<int>(li);
        const int currentLineCharCount = static_cast<int>(textStrArr[li].size());
        int currentLineEndIndex = currentLineStartIndex + currentLineCharCount;
        if (li + 1 < lines.size())
            currentLineEndIndex = std::min(currentLineEndIndex, lines[li + 1].startCharIdx - static_cast<int>(li) - 1);
        currentLineEndIndex = std::min(currentLineEndIndex, glyphs);
        if (currentLineStartIndex < 0 || currentLineStartIndex >= currentLineEndIndex)
            continue;
        std::vector<float> arc(static_cast<size_t>(currentLineEndIndex - currentLineStartIndex));
        float total = 0.0f;
        for (size_t k = 0; k < arc.size(); ++k) {
            const size_t base = static_cast<size_t>(currentLineStartIndex) * 4 + k * 4;
            const Engine::float3 d = verts[base + 3].position - verts[base + 2].position;
            const float width = std::sqrt(d.x * d.x + d.y * d.y);
            // A glyph wider than the circle spans half of it.
            const float half = std::clamp(width / 2.0f / r, -1.0f, 1.0f);
            // A chord of width w spans 2 * asin(w / 2r): 10 wide on radius 50 gives about 11.5
            // degrees. A negative radius makes the angles negative.
            arc[k] = 2.0f * std::asin(half) * RAD2DEG * spaceCoff;
            total += arc[k];
        }
        float before = 0.0f;
        for (size_t indexInLine = 0; indexInLine < arc.size(); ++indexInLine) {
            // Half the total is taken off to centre the line: three arcs of 10 turn by -10, 0 and
            // 10 degrees.
            const float degrees = before + arc[indexInLine] / 2.0f - total / 2.0f;
            before += arc[indexInLine];
            const float theta = degrees / RAD2DEG;
            const size_t base = static_cast<size_t>(currentLineStartIndex) * 4 + indexInLine * 4;
            const Engine::float3 c = (verts[base + 1].position + verts[base + 3].position) * 0.5f;
            const float h = verts[base + 3].position.y;
            for (size_t j = 0; j < 4; ++j) {
                Engine::UIVertex v = verts[base + j];
                v.position = UIDetail::BendVertex(v.position, c, theta, h, r);
                vh.SetUIVertex(v, static_cast<int>(base + j));
            }
        }
    }
}
