/*
 * Pins down how text and numbers cross the engine's edges: UTF-8 to UTF-16 and back, the advances
 * of a font, and JSON numbers going out to text and in again. The tests share no state. The text
 * conversions replace bad input and carry on, whereas the JSON readers throw JsonError when a
 * value does not fit the type asked for.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/Font.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/Utf8.h"

using Engine::Json;
using Engine::JsonError;
using Engine::JsonUtil;
using Engine::Utf8;

TEST(Utf8, ConvertsToAndFromUtf16CodeUnits) {
    EXPECT_EQ(Utf8::ToUtf16("abc"), u"abc");
    EXPECT_EQ(Utf8::ToUtf16("台球"), u"台球");
    EXPECT_EQ(Utf8::ToUtf16("\xF0\x9F\x98\x80"), std::u16string({0xD83D, 0xDE00})); // one emoji, two units
    EXPECT_EQ(Utf8::FromUtf16(u"é😀x"), "é😀x");
    // Bad input becomes U+FFFD, never a crash or a lost tail.
    EXPECT_EQ(Utf8::ToUtf16("a\xFF"
                            "b"),
              u"a\uFFFDb");
    // The first two bytes of a three-byte sequence: each stray byte gets its own U+FFFD, not one
    // for the pair.
    EXPECT_EQ(Utf8::ToUtf16("\xE4\xBD"), u"\uFFFD\uFFFD");
    EXPECT_EQ(Utf8::FromUtf16(std::u16string({u'a', 0xD800})), "a\xEF\xBF\xBD");
    EXPECT_TRUE(Utf8::IsValid("台球"));
    // In order: an overlong slash, an encoded surrogate (U+D800), a value just past U+10FFFF, and
    // a continuation byte with no lead.
    for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"})
        EXPECT_FALSE(Utf8::IsValid(bad)) << bad;
}

// Advances are known only once requested at that size and style; they follow the
// table (narrow, wide, East Asian full em, bold a twentieth wider) and never overflow.
TEST(Font, AdvancesOfRequestedCharactersAtASizeAndStyle) {
    using Engine::FontStyle;
    Engine::Font font("Default", 20);
    Engine::CharacterInfo info;
    EXPECT_FALSE(font.GetCharacterInfo(U'W', info));
    // Size 0 stands for the font's own size, so the advances are then found under 20.
    font.RequestCharactersInTexture("Wi\xe4\xb8\xad", 0, FontStyle::Normal);
    ASSERT_TRUE(font.GetCharacterInfo(U'W', info));
    EXPECT_EQ(info.size, 20);
    const int wide = info.advance;
    ASSERT_TRUE(font.GetCharacterInfo(U'i', info, 20));
    EXPECT_LT(info.advance, wide);
    ASSERT_TRUE(font.GetCharacterInfo(U'\u4e2d', info));
    EXPECT_EQ(info.advance, 20);
    EXPECT_FALSE(font.GetCharacterInfo(U'W', info, 20, FontStyle::Bold)) << "another style is another request";
    EXPECT_EQ(Engine::Font::Advance(U'W', 20, FontStyle::Bold), 20);
    EXPECT_EQ(Engine::Font::Advance(U'W', 20, FontStyle::Normal), 19);
    EXPECT_EQ(Engine::Font::Advance(U'\n', 20, FontStyle::Normal), 0);
    EXPECT_EQ(Engine::Font::Advance(U'W', 0, FontStyle::Normal), 0);
    // A twentieth on top of the largest int would overflow, so the result stays at that limit.
    EXPECT_EQ(Engine::Font::Advance(U'\u4e2d', std::numeric_limits<int>::max(), FontStyle::Bold),
              std::numeric_limits<int>::max());
    EXPECT_EQ(Engine::Font::CodePoints("a\xf0\x9f\x8e\xb1\xff"), (std::u32string{U'a', U'\U0001F3B1', U'\uFFFD'}));
}

TEST(JsonUtil, FloatsAreWrittenShortestAndReadBackExactly) {
    EXPECT_EQ(JsonUtil::Dump(JsonUtil::FromFloat(0.1f)), "0.1");
    EXPECT_EQ(JsonUtil::Dump(JsonUtil::FromFloat(-4.9f)), "-4.9");
    EXPECT_EQ(JsonUtil::Dump(JsonUtil::FromFloat(2400.0f)), "2400.0");
    // Edge values: 1e-45f is the smallest subnormal, -0.0f must keep its sign, and 16777217 (2^24
    // + 1) has no float of its own and is already rounded to 16777216 here.
    const float samples[] = {
        0.1f,  1.0f / 3.0f, 84.8f, 1e-45f, std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
        -0.0f, 16777217.0f, 3.325f};
    for (float f : samples) {
        const std::string text = JsonUtil::Dump(JsonUtil::FromFloat(f));
        const float back = JsonUtil::ToFloat(JsonUtil::Parse(text));
        // Compares bits, since == would accept 0.0 for -0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f)) << text;
    }
    EXPECT_FLOAT_EQ(JsonUtil::ToFloat(JsonUtil::Parse("3")), 3.0f);
    EXPECT_THROW(JsonUtil::ToFloat(JsonUtil::Parse("\"1.5\"")), JsonError);
}

TEST(JsonUtil, IntegersStayExactAndMembersKeepTheirOrder) {
    // The limits of both 64-bit types; a double keeps 53 bits and would alter them. The keys are
    // unsorted, so a dump that sorted them would differ.
    const std::string text = R"({"z":9223372036854775807,"a":18446744073709551615,"m":-9223372036854775808})";
    const Json doc = JsonUtil::Parse(text);
    EXPECT_EQ(JsonUtil::Dump(doc), text);
    EXPECT_EQ(JsonUtil::ToInt64(doc["z"]), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(JsonUtil::ToUInt64(doc["a"]), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(JsonUtil::ToInt64(doc["m"]), std::numeric_limits<std::int64_t>::min());
    // Out of range throws instead of wrapping: 18446744073709551615 would turn into -1 as a signed
    // value.
    EXPECT_THROW(JsonUtil::ToInt64(doc["a"]), JsonError);
    EXPECT_THROW(JsonUtil::ToUInt64(doc["m"]), JsonError);
    EXPECT_THROW(JsonUtil::ToInt(doc["z"]), JsonError);
    try {
        JsonUtil::ToInt(JsonUtil::Parse("1.5"), "\"count\"");
        ADD_FAILURE();
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "\"count\" is not an integer (it is float 1.5)");
    }
}

TEST(JsonUtil, BadTextNamesWhatWasReadAndBadUtf8DoesNotFailADump) {
    try {
        JsonUtil::Parse("{\"a\":", "json_VelmoCoreSetting");
        ADD_FAILURE();
    } catch (const JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot read json_VelmoCoreSetting"), std::string::npos) << e.what();
    }
    EXPECT_EQ(JsonUtil::Dump(Json("a\xFF")), "\"a\xEF\xBF\xBD\"");
}
