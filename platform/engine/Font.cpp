/*
 * Measures characters from a table of widths in em fractions, scaled by pixel size and style.
 * RequestCharactersInTexture decodes the text and records each code point with its size and style;
 * GetCharacterInfo answers only for a recorded combination and computes the advance at that
 * moment. The recorded set holds no widths, so Advance is the one place that determines them, and
 * it works without any request.
 */
#include "platform/engine/Font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/engine/Utf8.h"

namespace Engine {

namespace {

// Em fractions of the printable ASCII characters, from the space (32) to the tilde (126).
constexpr std::array<float, 95> kAscii = {
    0.278f, 0.278f, 0.355f, 0.556f, 0.556f, 0.889f, 0.667f, 0.191f, 0.333f, 0.333f, 0.389f, 0.584f, // space .. +
    0.278f, 0.333f, 0.278f, 0.278f,                                                                 // , - . /
    0.556f, 0.556f, 0.556f, 0.556f, 0.556f, 0.556f, 0.556f, 0.556f, 0.556f, 0.556f,                 // 0 .. 9
    0.278f, 0.278f, 0.584f, 0.584f, 0.584f, 0.556f, 1.015f,                                         // : .. @
    0.667f, 0.667f, 0.722f, 0.722f, 0.667f, 0.611f, 0.778f, 0.722f, 0.278f, 0.500f, 0.667f, 0.556f, // A .. L
    0.833f, 0.722f, 0.778f, 0.667f, 0.778f, 0.722f, 0.667f, 0.611f, 0.722f, 0.667f, 0.944f, 0.667f, // M .. X
    0.667f, 0.611f,                                                                                 // Y Z
    0.278f, 0.278f, 0.278f, 0.469f, 0.556f, 0.333f,                                                 // [ .. `
    0.556f, 0.556f, 0.500f, 0.556f, 0.556f, 0.278f, 0.556f, 0.556f, 0.222f, 0.222f, 0.500f, 0.222f, // a .. l
    0.833f, 0.556f, 0.556f, 0.556f, 0.556f, 0.333f, 0.500f, 0.278f, 0.556f, 0.500f, 0.722f, 0.500f, // m .. x
    0.500f, 0.500f,                                                                                 // y z
    0.334f, 0.260f, 0.334f, 0.584f,                                                                 // { | } ~
};

// Also covers accented Latin letters, for instance; equal to the table's digit width.
constexpr float kDefault = 0.556f;

bool Wide(char32_t ch) {
    // Both ends of each range belong to it: U+4E2D lies in 0x2E80..0xA4CF and so takes a full em.
    return (ch >= 0x1100 && ch <= 0x115F) || (ch >= 0x2E80 && ch <= 0xA4CF) || (ch >= 0xAC00 && ch <= 0xD7A3) ||
           (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFE30 && ch <= 0xFE4F) || (ch >= 0xFF00 && ch <= 0xFF60) ||
           (ch >= 0xFFE0 && ch <= 0xFFE6) || (ch >= 0x20000 && ch <= 0x3FFFD);
}

float EmFraction(char32_t ch) {
    // The bounds keep the index within 0..94: 'A' (65) reads entry 33, which is 0.667.
    if (ch >= 32 && ch <= 126)
        return kAscii[ch - 32];
    if (ch < 32 || ch == 0x7F)
        return 0.0f; // control characters take no room
    return Wide(ch) ? 1.0f : kDefault;
}

bool IsBold(FontStyle style) {
    return style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
}

} // namespace

std::u32string Font::CodePoints(std::string_view utf8) {
    // Through UTF-16, which already maps invalid sequences to U+FFFD.
    const std::u16string units = Utf8::ToUtf16(utf8);
    std::u32string out;
    // An upper bound: a surrogate pair shrinks to one code point and no unit becomes two.
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        // A high surrogate followed by a low one is joined: D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = U+1F600. The length test must come before the read of the next unit.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            out.push_back(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // Steps over the low half, which would otherwise come out as a character of its own.
            ++i;
        } else {
            out.push_back(u);
        }
    }
    return out;
}

int Font::Advance(char32_t ch, int size, FontStyle style) {
    if (size <= 0)
        return 0;
    // 'A' at size 14 is 9.338, so 9 pixels; in bold it is 9.805, so 10.
    const double width = static_cast<double>(EmFraction(ch)) * size * (IsBold(style) ? 1.05 : 1.0);
    return static_cast<int>(std::min(std::lround(width), static_cast<long>(std::numeric_limits<int>::max())));
}

void Font::RequestCharactersInTexture(std::string_view characters, int size, FontStyle style) {
    // The real size is stored, never 0, so a request with size 0 also answers a later query that
    // names the font's size.
    const int at = size > 0 ? size : fontSize_;
    for (char32_t ch : CodePoints(characters))
        requested_.emplace(ch, at, style);
}

bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& info, int size, FontStyle style) const {
    const int at = size > 0 ? size : fontSize_;
    // On a miss the caller's info stays untouched.
    if (requested_.count({ch, at, style}) == 0)
        return false;
    info = CharacterInfo{ch, at, style, Advance(ch, at, style)};
    return true;
}

} // namespace Engine
