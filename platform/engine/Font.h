#pragma once

// A font as the text components use it, headless: no glyph images, only the metrics a
// layout reads. Character advances come from a built-in table of em fractions for a
// proportional sans face (printable ASCII), a full em for the wide East Asian ranges
// and a default for anything else; at a size in pixels the advance is the fraction ×
// size, rounded, and bold glyphs are a twentieth wider. As on a real font, a character
// is known only once RequestCharactersInTexture asked for it at that size and style.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace Engine {

enum class FontStyle : std::int32_t {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    BoldAndItalic = 3,
};

struct CharacterInfo {
    char32_t index = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    int advance = 0; // pixels to the next character's origin
};

class Font {
public:
    explicit Font(std::string name = "Default", int fontSize = 14) : name_(std::move(name)), fontSize_(fontSize) {}

    const std::string& name() const { return name_; }
    // The size a request of size 0 means.
    int fontSize() const { return fontSize_; }

    // Makes the characters of the UTF-8 text known at that size (0: the font's) and style.
    void RequestCharactersInTexture(std::string_view characters, int size = 0, FontStyle style = FontStyle::Normal);
    // The character's metrics at that size and style; false when it was not requested so.
    bool GetCharacterInfo(char32_t ch, CharacterInfo& info, int size = 0, FontStyle style = FontStyle::Normal) const;

    // The code points of a UTF-8 text, an invalid sequence as U+FFFD.
    static std::u32string CodePoints(std::string_view utf8);
    // The table's advance of a character at a size and style.
    static int Advance(char32_t ch, int size, FontStyle style);

private:
    std::string name_;
    int fontSize_;
    std::set<std::tuple<char32_t, int, FontStyle>> requested_;
};

} // namespace Engine
