/*
 * Turns UTF-8 text into four-vertex quads and line records, and connects that layout to Text.
 * OnPopulateMesh fills the Text's own generator and copies its vertices into the mesh, whereas the
 * preferred sizes run a fresh layout on each call, so they follow the current text even before a
 * rebuild. Both paths take their rectangle from TextRect.
 */
#include "platform/engine/ui/TextGenerator.h"

#include <algorithm>

#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace Engine {

namespace {

// Length in code points of a "<quad .../>" tag starting at i, or 0.
size_t QuadTagLength(const std::u32string& text, size_t i) {
    static const std::u32string open = U"<quad ";
    if (text.compare(i, open.size(), open) != 0)
        return 0;
    size_t end = text.find(U"/>", i + open.size());
    // A tag must close before the next line feed; with no line feed, find gives npos, which is
    // never below end. For "<quad />" at 0, end is 6 and the length 8.
    if (end == std::u32string::npos || text.find(U'\n', i) < end)
        return 0;
    return end + 2 - i;
}

} // namespace

void TextGenerator::Populate(std::string_view utf8, const Font& font, int fontSize, FontStyle style, const Rect& rect,
                             Color32 color, bool richText) {
    verts.clear();
    lines.clear();
    characterCountVisible = 0;
    preferredWidth = 0.0f;
    const int size = fontSize > 0 ? fontSize : font.fontSize();
    const float lineHeight = static_cast<float>(size);
    const std::u32string text = Font::CodePoints(utf8);
    const float left = rect.x;
    const float top = rect.y + rect.height;
    float x = left;
    float y = top;
    // The first line exists before any character is read, so an empty text still measures one line
    // high.
    lines.push_back({0, lineHeight, y});
    for (size_t i = 0; i < text.size();) {
        const char32_t ch = text[i];
        if (ch == U'\n') {
            preferredWidth = std::max(preferredWidth, x - left);
            x = left;
            y -= lineHeight;
            ++i;
            // The index is already past the line feed: "ab\ncd" starts its second line at 3. A
            // trailing line feed adds an empty line starting at the text's length.
            lines.push_back({static_cast<int>(i), lineHeight, y});
            continue;
        }
        size_t tag = richText ? QuadTagLength(text, i) : 0;
        const float advance = tag ? lineHeight : static_cast<float>(Font::Advance(ch, size, style));
        const float bottom = y - lineHeight;
        verts.push_back({{x, y, 0.0f}, color});
        verts.push_back({{x + advance, y, 0.0f}, color});
        verts.push_back({{x + advance, bottom, 0.0f}, color});
        verts.push_back({{x, bottom, 0.0f}, color});
        x += advance;
        ++characterCountVisible;
        i += tag ? tag : 1;
    }
    // The last line has no line feed to measure it in the loop, so its width is compared here.
    preferredWidth = std::max(preferredWidth, x - left);
    preferredHeight = lineHeight * static_cast<float>(lines.size());
}

// Text --------------------------------------------------------------------------------

namespace {
Rect TextRect(const Text& text) {
    if (auto* rt = text.GetComponent<RectTransform>())
        return rt->rect();
    return Rect{-50.0f, -50.0f, 100.0f, 100.0f};
}
} // namespace

void Text::OnPopulateMesh(VertexHelper& vh) {
    if (!font) {
        // Drops the layout made with an earlier font, so the cached generator never describes a
        // mesh that is no longer shown.
        generator_ = TextGenerator{};
        Graphic::OnPopulateMesh(vh);
        return;
    }
    generator_.Populate(text_, *font, fontSize, fontStyle, TextRect(*this), Color32::From(color()), supportRichText);
    for (const UIVertex& v : generator_.verts)
        vh.AddVert(v);
}

namespace {
// The text's layout now, without touching the last mesh's.
TextGenerator Layout(const Text& text) {
    TextGenerator g;
    if (text.font)
        g.Populate(text.text(), *text.font, text.fontSize, text.fontStyle, TextRect(text), Color32{},
                   text.supportRichText);
    return g;
}
} // namespace

float Text::preferredWidth() const {
    return Layout(*this).preferredWidth;
}

float Text::preferredHeight() const {
    return Layout(*this).preferredHeight;
}

} // namespace Engine
