/*
 * Converts between UTF-8 bytes and UTF-16 units, one code point at a time. The two readers of
 * UTF-8 share Decode: IsValid stops at its first failure, while ToUtf16 puts U+FFFD in place of
 * the failure and carries on. FromUtf16 joins surrogate pairs itself and writes bytes through
 * Append. Nothing is kept between calls.
 */
#include "platform/engine/Utf8.h"

#include <cstdint>

namespace Engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i]; advances i past it (one byte on an invalid
// sequence) and returns false when the sequence was invalid.
bool Decode(std::string_view text, size_t& i, char32_t& cp) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
        cp = c;
        ++i;
        return true;
    }
    size_t len;
    char32_t v;
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        v = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        v = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        v = c & 0x07;
    } else {
        ++i;
        return false;
    }
    // A sequence cut off by the end of the text is refused here, before the loop reads past the
    // view.
    if (i + len > text.size()) {
        ++i;
        return false;
    }
    for (size_t k = 1; k < len; ++k) {
        const unsigned char d = static_cast<unsigned char>(text[i + k]);
        if ((d & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        v = v << 6 | (d & 0x3F);
    }
    // Refuses values that a shorter form could hold (C0 80 gives 0), surrogates, and anything
    // above U+10FFFF.
    if ((len == 2 && v < 0x80) || (len == 3 && v < 0x800) || (len == 4 && (v < 0x10000 || v > 0x10FFFF)) ||
        (v >= 0xD800 && v <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += len;
    cp = v;
    return true;
}

// Expects a code point that is neither a surrogate nor above U+10FFFF; FromUtf16 replaces lone
// surrogates before calling.
void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

bool Utf8::IsValid(std::string_view text) {
    size_t i = 0;
    char32_t cp;
    while (i < text.size())
        if (!Decode(text, i, cp))
            return false;
    return true;
}

std::u16string Utf8::ToUtf16(std::string_view text) {
    std::u16string out;
    // One byte yields at most one unit, so this capacity is enough for the whole result.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp;
        if (!Decode(text, i, cp))
            cp = kReplacement;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here; its top ten bits give D83D and its low ten DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf8::FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // Skips the low surrogate, which the pair has already used up.
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        Append(out, cp);
    }
    return out;
}

} // namespace Engine
