/*
 * Checks the cell converters in both directions, from cell text to a typed CsvValue and back,
 * looking each one up by its type key. Read and Write wrap that lookup over one shared registry,
 * so the tests state just key, cell and value. Malformed cells fail in two ways: the integer,
 * bool, mask and array cells listed here throw FormatError, while a bad float logs an error line
 * and gives zero. Log captures tell apart results that would look the same by value alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "resources/Csv/CsvUtils.h"
#include "resources/Csv/FormatError.h"
#include "resources/Csv/detail/Converters.h"

namespace {

using namespace Velmo::Csv;

// Built on the first call and kept until the program ends, so the raw converter pointers from the
// lookups outlive the tests that use them.
const detail::ConverterList& Registry() {
    static const detail::ConverterList list = detail::CsvConverters();
    return list;
}

// The key must be a registered one. Exceptions from the converter pass straight through, which the
// failure test depends on.
CsvValue Read(std::string_view key, std::string_view cell) {
    const IConverter* c = detail::FindByKey(Registry(), key);
    EXPECT_NE(c, nullptr) << key;
    return c->Covert2Value(cell);
}

std::string Write(std::string_view key, const CsvValue& value) {
    // Starts empty, so a converter that writes nothing is seen as an empty result.
    std::string out;
    detail::FindByKey(Registry(), key)->Covert2String(value, out);
    return out;
}

TEST(CsvConverters, RegistryHoldsTheSeventeenKeysInOrder) {
    std::vector<std::string> keys;
    for (const auto& c : Registry())
        keys.push_back(c->Key());
    // Comparing whole vectors pins the order as well as the set, so inserting, removing or moving
    // a converter fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"int", "uint", "ushort", "byte", "bool", "float", "string", "floatArr",
                                              "intArr", "ushortArr", "byteArr", "mask", "stringArr", "boolArr",
                                              "intArrArr", "ushortArrArr", "byteArrArr"}));
    // Mask cells also read as a 32-bit integer, so the lookup by that type has to settle on "int".
    EXPECT_EQ(detail::FindByType(Registry(), typeid(std::int32_t))->Key(), "int");
    EXPECT_EQ(detail::FindByType(Registry(), typeid(std::vector<bool>))->Key(), "boolArr");
}

struct ReadCase {
    const char* key;
    const char* cell;
    // Equality covers the held type as well as the number, hence the explicit std::uint16_t{65535}
    // and std::uint8_t{255}: a plain int literal would not match.
    CsvValue value;
};

class CsvConverterReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CsvConverterReads, Value) {
    const auto& c = GetParam();
    // Must exist before Read runs. A float result of 0 is ambiguous without it: "1e-50" underflows
    // to 0 silently, while "abc" gives 0 with an error line.
    Engine::Debug::Capture capture;
    EXPECT_EQ(Read(c.key, c.cell), c.value) << c.key << " " << c.cell;
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
}

using IA = std::vector<std::int32_t>;
// Arrays split on "&" and nested arrays then on "|", so "1|2&3" reads as {{1, 2}, {3}}. Mask parts
// combine into one integer: "1|4|16" gives 21. An empty intArr cell is the default CsvValue, not
// an empty vector. An empty element inside an array depends on the element type: "1&&2" gives 1,
// 0, 2 for floats and an empty middle string for strings.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvConverterReads,
    ::testing::Values(ReadCase{"int", " 7 ", 7}, ReadCase{"int", "-2147483648", INT32_MIN}, ReadCase{"int", "", 0},
                      ReadCase{"int", "+5", 5}, ReadCase{"uint", "4294967295", 4294967295u},
                      ReadCase{"ushort", "65535", std::uint16_t{65535}}, ReadCase{"byte", "255", std::uint8_t{255}},
                      ReadCase{"bool", "0", false}, ReadCase{"bool", "7", true}, ReadCase{"bool", "-1", true},
                      ReadCase{"bool", "2", true}, ReadCase{"bool", "", false}, ReadCase{"float", "1e3", 1000.0f},
                      ReadCase{"float", " -2.5 ", -2.5f}, ReadCase{"float", ".5", 0.5f}, ReadCase{"float", "0.1", 0.1f},
                      ReadCase{"float", "1e39", INFINITY}, ReadCase{"float", "1e-50", 0.0f},
                      ReadCase{"string", " a b ", std::string(" a b ")}, ReadCase{"mask", "1|2|8", 11},
                      ReadCase{"mask", "1|4|16", 21}, ReadCase{"mask", "", 0}, ReadCase{"intArr", "1&2&3", IA{1, 2, 3}},
                      ReadCase{"intArr", "", CsvValue{}}, ReadCase{"floatArr", "1&&2", std::vector<float>{1, 0, 2}},
                      ReadCase{"stringArr", "1&&2", std::vector<std::string>{"1", "", "2"}},
                      ReadCase{"stringArr", "a&", std::vector<std::string>{"a", ""}},
                      ReadCase{"boolArr", "1&0&5", std::vector<bool>{true, false, true}},
                      ReadCase{"byteArr", "0&255", std::vector<std::uint8_t>{0, 255}},
                      ReadCase{"intArrArr", "1|2&3", std::vector<IA>{{1, 2}, {3}}},
                      ReadCase{"ushortArrArr", "7", std::vector<std::vector<std::uint16_t>>{{7}}}));

TEST(CsvConverters, FailuresAreRaisedForTheCallerToLog) {
    struct Case {
        const char* key;
        const char* cell;
    };
    // An empty int cell reads as 0, but one holding a lone space is an error. Limits are tested
    // one step outside the range, such as 65536 for ushort. In arrays and masks a single bad or
    // empty integer part fails the whole cell.
    for (const Case& c : std::vector<Case>{{"bool", "true"},
                                           {"int", "1.5"},
                                           {"int", "2147483648"},
                                           {"int", "99999999999999999999999"},
                                           {"int", " "},
                                           {"uint", "-1"},
                                           {"ushort", "-1"},
                                           {"ushort", "65536"},
                                           {"byte", "-1"},
                                           {"byte", "300"},
                                           {"mask", "1||2"},
                                           {"intArr", "1&&2"},
                                           {"ushortArr", "1&x"},
                                           {"boolArr", "1&"},
                                           {"intArrArr", "1|&3"}})
        EXPECT_THROW(Read(c.key, c.cell), FormatError) << c.key << " " << c.cell;
}

TEST(CsvConverters, FloatsThatDoNotParseGiveZeroAndTheirErrorLine) {
    Engine::Debug::Capture capture;
    EXPECT_EQ(Read("float", "abc"), CsvValue(0.0f));
    EXPECT_EQ(Read("float", "1,5"), CsvValue(0.0f)); // the decimal point is always "."
    // Infinity comes from overflow, as with "1e39", and not from this spelling.
    EXPECT_EQ(Read("float", "inf"), CsvValue(0.0f));
    EXPECT_EQ(capture.Messages(),
              (std::vector<std::string>{"CsvUtils.ParseGlobalizationFloat: Fail to parse float - abc",
                                        "CsvUtils.ParseGlobalizationFloat: Fail to parse float - 1,5",
                                        "CsvUtils.ParseGlobalizationFloat: Fail to parse float - inf"}));
    // Empty text is a plain zero without an error line, so the message count below stays at three.
    EXPECT_EQ(CsvUtils::ParseGlobalizationFloat(""), 0.0f);
    EXPECT_EQ(capture.Messages().size(), 3u);
}

TEST(CsvConverters, WrittenForms) {
    struct Case {
        const char* key;
        CsvValue value;
        const char* text;
    };
    // An empty vector and a default CsvValue both write an empty cell, so the two cannot be told
    // apart after writing. Bools become 1 and 0, the form their converter reads back, since "true"
    // is rejected.
    for (const Case& c : std::vector<Case>{{"int", -12, "-12"},
                                           {"uint", 4000000000u, "4000000000"},
                                           {"bool", true, "1"},
                                           {"bool", false, "0"},
                                           {"float", 0.1f, "0.1"},
                                           {"float", 100000.0f, "100000"},
                                           {"float", 2.5e-7f, "2.5e-07"},
                                           {"float", -INFINITY, "-Infinity"},
                                           {"string", std::string("x,y"), "x,y"},
                                           {"intArr", IA{1, 2, 3}, "1&2&3"},
                                           {"intArr", IA{}, ""},
                                           {"intArr", CsvValue{}, ""},
                                           {"boolArr", std::vector<bool>{true, false}, "1&0"},
                                           {"floatArr", std::vector<float>{0.5f, 3}, "0.5&3"},
                                           {"stringArr", std::vector<std::string>{"a", ""}, "a&"}})
        EXPECT_EQ(Write(c.key, c.value), c.text) << c.key;
    // Every float written reads back as the same bits.
    for (float f : {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, -7.25e10f}) {
        // The list includes the largest finite float, the smallest normal one and the subnormal
        // 1e-45f, where lost digits or a flush to zero would show.
        const std::string text = Write("float", f);
        EXPECT_EQ(std::get<float>(Read("float", text)), f) << text;
    }
}

TEST(CsvConverters, NestedAndMaskWriteNothingWithTheirWarnings) {
    Engine::Debug::Capture capture;
    // The output is empty even though the value holds data, so the warning is the sole trace of
    // the dropped cell.
    EXPECT_EQ(Write("intArrArr", std::vector<IA>{{1}}), "");
    EXPECT_EQ(Write("byteArrArr", CsvValue{}), "");
    EXPECT_EQ(Write("mask", 3), "");
    // byteArrArr logs the same text as intArrArr, so the message alone does not tell which nested
    // type was written.
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"CsvLoader:尝试把二维Int数组转化为字符串.",
                                                            "CsvLoader:尝试把二维Int数组转化为字符串.",
                                                            "CsvLoader:尝试把mask转化为字符串."}));
    EXPECT_EQ(capture.Count(Engine::LogType::Warning), 3u);
}

} // namespace
