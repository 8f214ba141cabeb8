/*
 * Places child images over the quad tags written in a text. On each mesh build FindTags parses the
 * tags, UpdateQuadImage turns them into vertex indices and resized images, the base class lays out
 * the text, and then each image is moved to its tag's quad, which is collapsed so that it doesn't
 * show. The lists that connect these steps are refilled at the start of a build and emptied at its
 * end.
 */
#include "ui/TextInsertImageEffect.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// The end of "NUMBER/>" at i (NUMBER as \d*\.?\d+%?), or npos.
size_t MatchSizeEnd(const std::u32string& s, size_t i) {
    size_t j = i;
    while (j < s.size() && (IsDigit(s[j]) || s[j] == U'.' || s[j] == U'%'))
        ++j;
    // A percent sign is dropped for the shape check only; j stays behind it. "12.5%/>" passes,
    // while "5./>" and "1.2.3/>" fail.
    std::u32string_view num(s.data() + i, j - i);
    if (!num.empty() && num.back() == U'%')
        num.remove_suffix(1);
    const size_t dot = num.find(U'.');
    const bool shape = !num.empty() && num.back() != U'.' && num.find(U'%') == std::u32string_view::npos &&
                       (dot == std::u32string_view::npos || num.find(U'.', dot + 1) == std::u32string_view::npos);
    if (!shape || s.compare(j, 2, U"/>") != 0)
        return std::u32string::npos;
    return j + 2;
}

// Tags are found by code point, but child lookup and number parsing need bytes, so the pieces are
// encoded again: U+00E9 becomes C3 A9.
std::string Utf8(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

std::vector<TextInsertImageEffect::QuadTag> TextInsertImageEffect::FindTags(std::string_view text) {
    static const std::u32string open = U"<quad name=";
    static const std::u32string sizeKey = U" size=";
    const std::u32string s = Engine::Font::CodePoints(text);
    std::vector<QuadTag> tags;
    size_t from = 0;
    while (true) {
        const size_t start = s.find(open, from);
        if (start == std::u32string::npos)
            break;
        const size_t nameStart = start + open.size();
        // The shortest name (one character at least) after which the rest matches.
        bool found = false;
        // A size key with no valid number after it counts as part of the name: "<quad name=a
        // size=b size=20/>" yields the name "a size=b" and the size "20".
        for (size_t key = s.find(sizeKey, nameStart + 1); key != std::u32string::npos; key = s.find(sizeKey, key + 1)) {
            const size_t numStart = key + sizeKey.size();
            const size_t end = MatchSizeEnd(s, numStart);
            if (end == std::u32string::npos)
                continue;
            // The size text excludes the closing "/>" but keeps a percent sign.
            tags.push_back({start, end - start, Utf8(std::u32string_view(s).substr(nameStart, key - nameStart)),
                            Utf8(std::u32string_view(s).substr(numStart, end - 2 - numStart))});
            from = end;
            found = true;
            break;
        }
        // Moving one character on keeps the search advancing past an opening that never completes.
        if (!found)
            from = start + 1;
    }
    return tags;
}

void TextInsertImageEffect::UpdateQuadImage() {
    imageList.clear();
    m_ImagesVertexIndex.clear();
    tagImages_.clear();
    const std::u32string codePoints = Engine::Font::CodePoints(text());
    size_t tagChars = 0;
    for (const QuadTag& tag : FindTags(text())) {
        const auto feeds =
            std::count(codePoints.begin(), codePoints.begin() + static_cast<std::ptrdiff_t>(tag.position), U'\n');
        // The last of the four vertices of the tag's quad, counting a whole tag as one character
        // and a line feed as none. In "ab<quad name=x size=20/>" the tag is at 2, so its quad is
        // vertices 8 to 11 and the index is 11.
        const long long index =
            4 * (static_cast<long long>(tag.position) - static_cast<long long>(tagChars) - feeds) + 3;
        Engine::Transform* child = transform().Find(tag.name);
        Engine::Image* image = child ? child->gameObject()->GetComponent<Engine::Image>() : nullptr;
        double size = 0.0;
        const char* first = tag.size.data();
        const char* last = first + tag.size.size();
        auto parsed = std::from_chars(first, last, size);
        // The first tag without a matching image child or a fully numeric size ends the pass, and
        // the tags after it are not placed. "50%" ends it too, since parsing stops before the
        // sign.
        if (!image || parsed.ec != std::errc{} || parsed.ptr != last || !std::isfinite(size))
            break;
        // Grows in step with tagImages_, one entry per tag, whereas imageList holds an image once
        // even if several tags name it.
        m_ImagesVertexIndex.push_back(static_cast<int>(std::clamp<long long>(index, -1, 1LL << 30)));
        tagImages_.emplace_back(image);
        if (std::find(imageList.begin(), imageList.end(), Engine::Ref<Engine::Image>(image)) == imageList.end())
            imageList.emplace_back(image);
        // Clamped first because converting an out-of-range double to int is undefined; the
        // fraction is cut. The last tag's value remains for the line count in OnPopulateMesh.
        imgSize = static_cast<int>(std::clamp(size, -1e9, 1e9));
        if (auto* rect = image->GetComponent<Engine::RectTransform>())
            rect->sizeDelta = {static_cast<float>(imgSize), static_cast<float>(imgSize)};
        tagChars += tag.length - 1;
    }
}

void TextInsertImageEffect::OnPopulateMesh(Engine::VertexHelper& vh) {
    // Every change of the text queues a rebuild, so the tags are read here.
    UpdateQuadImage();
    Text::OnPopulateMesh(vh);
    const int count = vh.currentVertCount();
    // An image size of 0 or less lays no extra lines.
    const int lines = imgSize > 0 ? static_cast<int>(std::floor(preferredHeight() / static_cast<float>(imgSize))) : 0;
    for (size_t i = 0; i < m_ImagesVertexIndex.size(); ++i) {
        const int a = m_ImagesVertexIndex[i];
        Engine::Image* image = tagImages_[i].Get();
        // Skips images gone since, and indices whose quad isn't in the mesh; a >= 3 also keeps a -
        // 3 from going negative.
        if (!image || a < 3 || a >= count)
            continue;
        Engine::UIVertex va;
        vh.PopulateUIVertex(va, a);
        if (auto* rect = image->GetComponent<Engine::RectTransform>()) {
            const float width = rect->rect().width;
            // With fontSize 20 and 3 lines, the image goes 10 + 10 = 20 above the vertex.
            const float y =
                va.position.y + static_cast<float>(fontSize / 2) + static_cast<float>((lines - 1) * fontSize / 4);
            rect->SetAnchoredPosition({width * 0.5f + va.position.x, y, rect->anchoredPosition().z});
        }
        Engine::UIVertex first;
        vh.PopulateUIVertex(first, a - 3);
        // Three corners now share one point and one texture coordinate, so any triangle of the
        // quad has no area and draws nothing.
        Engine::UIVertex collapsed = va;
        collapsed.uv0 = first.uv0;
        for (int j = a - 2; j <= a; ++j)
            vh.SetUIVertex(collapsed, j);
    }
    imageList.clear();
    m_ImagesVertexIndex.clear();
    tagImages_.clear();
}
