// The seventeen CSV converters and the value-type names of error lines.

#include "resources/Csv/detail/Converters.h"
#include "platform/engine/Debug.h"
#include "resources/Csv/BoolArrConverter.h"
#include "resources/Csv/BoolConverter.h"
#include "resources/Csv/ByteArrArrConverter.h"
#include "resources/Csv/ByteArrConverter.h"
#include "resources/Csv/ByteConverter.h"
#include "resources/Csv/FloatArrConverter.h"
#include "resources/Csv/FloatConverter.h"
#include "resources/Csv/IntArrArrConverter.h"
#include "resources/Csv/IntArrConverter.h"
#include "resources/Csv/IntConverter.h"
#include "resources/Csv/MaskConverter.h"
#include "resources/Csv/StringArrConverter.h"
#include "resources/Csv/StringConverter.h"
#include "resources/Csv/UIntConverter.h"
#include "resources/Csv/UShortArrArrConverter.h"
#include "resources/Csv/UShortArrConverter.h"
#include "resources/Csv/UShortConverter.h"
#include "resources/Csv/detail/CellParse.h"

namespace Velmo::Csv {

using detail::AppendNumber;
using detail::ParseInteger;
using detail::SplitEach;

// The variant's active index picks the name, so the table must follow the order of the
// alternatives in CsvValue; index 0, the empty state, gives "none".
std::string_view CsvValueTypeName(const CsvValue& value) {
    static constexpr std::string_view names[] = {
        "none",      "int",     "uint",    "ushort",   "byte",      "bool",      "float",        "string",    "intArr",
        "ushortArr", "byteArr", "boolArr", "floatArr", "stringArr", "intArrArr", "ushortArrArr", "byteArrArr"};
    // Stops the build when an alternative is added without a name. It compares counts only, so
    // names in the wrong order would still compile.
    static_assert(std::size(names) == std::variant_size_v<CsvValue>);
    return names[value.index()];
}

namespace {
// Type wording passed to ParseInteger with each piece. The bool, boolArr and mask converters use
// the Int32 one, since they parse 32-bit integers before testing or combining them.
constexpr std::string_view INT_NAME = "an Int32";
constexpr std::string_view UINT_NAME = "a UInt32";
constexpr std::string_view USHORT_NAME = "a UInt16";
constexpr std::string_view BYTE_NAME = "an unsigned byte";

// Empty text gives none.
template <typename E>
CsvValue ParseArray(std::string_view str, std::string_view typeName) {
    if (str.empty())
        return {};
    std::vector<E> out;
    // Each piece is parsed at the element's own width: 3&5&8 becomes [3, 5, 8].
    SplitEach(str, '&', [&](std::string_view piece) { out.push_back(ParseInteger<E>(piece, typeName)); });
    return out;
}

// Splits on two levels, '&' between groups and '|' between the numbers of a group, so 1|2&3 gives
// [[1, 2], [3]]. Empty text gives none, not an empty outer list.
template <typename E>
CsvValue ParseNested(std::string_view str, std::string_view typeName) {
    if (str.empty())
        return {};
    std::vector<std::vector<E>> out;
    SplitEach(str, '&', [&](std::string_view group) {
        // The group is added to out before it is filled. The reference stays valid because out
        // does not grow again until this group is finished.
        auto& inner = out.emplace_back();
        SplitEach(group, '|', [&](std::string_view piece) { inner.push_back(ParseInteger<E>(piece, typeName)); });
    });
    return out;
}

// Joins with '&', the separator ParseArray splits on, so [3, 5, 8] is appended as 3&5&8. An empty
// vector appends nothing and therefore reads back as none.
template <typename E>
void WriteIntegers(const std::vector<E>& values, std::string& output) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            output.push_back('&');
        // Bytes and ushorts are promoted to int here, so a byte of 65 is written as 65 and not as
        // the letter A.
        output += std::to_string(values[i]);
    }
}

// Arrays: none or an empty array writes nothing.
bool IsNone(const CsvValue& obj) {
    // The string and array writers ask this before they call ValueOf. The scalar writers do not
    // need to for values read by their own converters, which turn empty text into a zero value and
    // never into none.
    return std::holds_alternative<std::monostate>(obj);
}

// Shared by the three nested writers, which log this and append nothing, so nested lists can be
// read from a table but not written back.
void WarnNested() {
    Engine::Debug::LogWarning("CsvLoader:尝试把二维Int数组转化为字符串.");
}
} // namespace

CsvValue IntConverter::Covert2Value(std::string_view str) const {
    return str.empty() ? 0 : ParseInteger<std::int32_t>(str, INT_NAME);
}
void IntConverter::Covert2String(const CsvValue& obj, std::string& output) const {
    output += std::to_string(ValueOf(obj));
}

CsvValue UIntConverter::Covert2Value(std::string_view str) const {
    return str.empty() ? 0u : ParseInteger<std::uint32_t>(str, UINT_NAME);
}
void UIntConverter::Covert2String(const CsvValue& obj, std::string& output) const {
    output += std::to_string(ValueOf(obj));
}

CsvValue UShortConverter::Covert2Value(std::string_view str) const {
    // The typed zero matters: with a plain 0 the conditional would have type int, and the variant
    // would hold its int alternative instead of the ushort one.
    return str.empty() ? std::uint16_t{0} : ParseInteger<std::uint16_t>(str, USHORT_NAME);
}
void UShortConverter::Covert2String(const CsvValue& obj, std::string& output) const {
    output += std::to_string(ValueOf(obj));
}

CsvValue ByteConverter::Covert2Value(std::string_view str) const {
    // The zero is typed for the same reason as in UShortConverter: a plain 0 would turn both
    // branches into int.
    return str.empty() ? std::uint8_t{0} : ParseInteger<std::uint8_t>(str, BYTE_NAME);
}
void ByteConverter::Covert2String(const CsvValue& obj, std::string& output) const {
    output += std::to_string(ValueOf(obj));
}

CsvValue BoolConverter::Covert2Value(std::string_view str) const {
    // Any nonzero integer counts, so 2 and -1 both read as true and are written back as 1.
    return str.empty() ? false : ParseInteger<std::int32_t>(str, INT_NAME) != 0;
}
void BoolConverter::Covert2String(const CsvValue& obj, std::string& output) const {
    output += ValueOf(obj) ? "1" : "0";
}

CsvValue FloatConverter::Covert2Value(std::string_view str) const {
    return str.empty() ? 0.0f : detail::ParseGlobalizationFloat(str);
}
void FloatConverter::Covert2String(const CsvValue& obj, std::string& output) const {
    AppendNumber(output, ValueOf(obj));
}

// The cell is taken whole, with '&' and '|' as ordinary characters. Empty text gives an empty
// string here, whereas the array converters give none.
CsvValue StringConverter::Covert2Value(std::string_view str) const {
    return std::string(str);
}
// None and an empty string both append nothing, so the output does not tell them apart.
void StringConverter::Covert2String(const CsvValue& obj, std::string& output) const {
    if (!IsNone(obj))
        output += ValueOf(obj);
}

CsvValue IntArrConverter::Covert2Value(std::string_view str) const {
    return ParseArray<std::int32_t>(str, INT_NAME);
}
void IntArrConverter::Covert2String(const CsvValue& obj, std::string& output) const {
    if (!IsNone(obj))
        WriteIntegers(ValueOf(obj), output);
}

CsvValue UShortArrConverter::Covert2Value(std::string_view str) const {
    return ParseArray<std::uint16_t>(str, USHORT_NAME);
}
void UShortArrConverter::Covert2String(const CsvValue& obj, std::string& output) const {
    if (!IsNone(obj))
        WriteIntegers(ValueOf(obj), output);
}

CsvValue ByteArrConverter::Covert2Value(std::string_view str) const {
    return ParseArray<std::uint8_t>(str, BYTE_NAME);
}
void ByteArrConverter::Covert2String(const CsvValue& obj, std::string& output) const {
    if (!IsNone(obj))
        WriteIntegers(ValueOf(obj), output);
}

// Does not go through ParseArray, because each piece is parsed as an Int32 and then compared with
// 0: 0&2&1 gives [false, true, true], which is written back as 0&1&1.
CsvValue BoolArrConverter::Covert2Value(std::string_view str) const {
    if (str.empty())
        return {};
    std::vector<bool> out;
    SplitEach(str, '&',
              [&](std::string_view piece) { out.push_back(ParseInteger<std::int32_t>(piece, INT_NAME) != 0); });
    return out;
}
void BoolArrConverter::Covert2String(const CsvValue& obj, std::string& output) const {
    if (IsNone(obj))
        return;
    const auto& values = ValueOf(obj);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            output.push_back('&');
        output += values[i] ? "1" : "0";
    }
}

CsvValue FloatArrConverter::Covert2Value(std::string_view str) const {
    if (str.empty())
        return {};
    std::vector<float> out;
    // Elements use the same float parser as FloatConverter, so a number reads alike alone or in a
    // list.
    SplitEach(str, '&', [&](std::string_view piece) { out.push_back(detail::ParseGlobalizationFloat(piece)); });
    return out;
}
void FloatArrConverter::Covert2String(const CsvValue& obj, std::string& output) const {
    if (IsNone(obj))
        return;
    const auto& values = ValueOf(obj);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            output.push_back('&');
        // AppendNumber also writes FloatConverter's single values, which keeps the two text forms
        // the same.
        AppendNumber(output, values[i]);
    }
}

CsvValue StringArrConverter::Covert2Value(std::string_view str) const {
    if (str.empty())
        return {};
    std::vector<std::string> out;
    // Each piece is copied into its own string, so the result does not depend on the cell text
    // staying alive.
    SplitEach(str, '&', [&](std::string_view piece) { out.emplace_back(piece); });
    return out;
}
// Elements are written unescaped and so must not contain '&': the two strings a&b and c are
// written as a&b&c, which reads back as three.
void StringArrConverter::Covert2String(const CsvValue& obj, std::string& output) const {
    if (IsNone(obj))
        return;
    const auto& values = ValueOf(obj);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            output.push_back('&');
        output += values[i];
    }
}

CsvValue IntArrArrConverter::Covert2Value(std::string_view str) const {
    return ParseNested<std::int32_t>(str, INT_NAME);
}
void IntArrArrConverter::Covert2String(const CsvValue&, std::string&) const {
    WarnNested();
}

CsvValue UShortArrArrConverter::Covert2Value(std::string_view str) const {
    return ParseNested<std::uint16_t>(str, USHORT_NAME);
}
void UShortArrArrConverter::Covert2String(const CsvValue&, std::string&) const {
    WarnNested();
}

CsvValue ByteArrArrConverter::Covert2Value(std::string_view str) const {
    return ParseNested<std::uint8_t>(str, BYTE_NAME);
}
void ByteArrArrConverter::Covert2String(const CsvValue&, std::string&) const {
    WarnNested();
}

// Combines the flags with a bitwise or: 1|4|8 gives 13, and a repeated flag changes nothing, so
// 4|4 stays 4. Empty text is a mask of 0, and the result is held as a plain int, like
// IntConverter's.
CsvValue MaskConverter::Covert2Value(std::string_view str) const {
    if (str.empty())
        return 0;
    std::int32_t mask = 0;
    SplitEach(str, '|', [&](std::string_view piece) { mask |= ParseInteger<std::int32_t>(piece, INT_NAME); });
    return mask;
}
// Leaves output as it was; a mask read from a table has no way back to text here.
void MaskConverter::Covert2String(const CsvValue&, std::string&) const {
    Engine::Debug::LogWarning("CsvLoader:尝试把mask转化为字符串.");
}

namespace detail {

// Builds a new list on each call, and the caller owns the converters in it. The order counts for
// the lookups below, which return the first match.
ConverterList CsvConverters() {
    ConverterList list;
    list.push_back(std::make_unique<IntConverter>());
    list.push_back(std::make_unique<UIntConverter>());
    list.push_back(std::make_unique<UShortConverter>());
    list.push_back(std::make_unique<ByteConverter>());
    list.push_back(std::make_unique<BoolConverter>());
    list.push_back(std::make_unique<FloatConverter>());
    list.push_back(std::make_unique<StringConverter>());
    list.push_back(std::make_unique<FloatArrConverter>());
    list.push_back(std::make_unique<IntArrConverter>());
    list.push_back(std::make_unique<UShortArrConverter>());
    list.push_back(std::make_unique<ByteArrConverter>());
    list.push_back(std::make_unique<MaskConverter>());
    list.push_back(std::make_unique<StringArrConverter>());
    list.push_back(std::make_unique<BoolArrConverter>());
    list.push_back(std::make_unique<IntArrArrConverter>());
    list.push_back(std::make_unique<UShortArrArrConverter>());
    list.push_back(std::make_unique<ByteArrArrConverter>());
    return list;
}

// Scans from the front and gives null for an unknown key. The pointer belongs to list and must not
// be used after that converter is destroyed.
const IConverter* FindByKey(const ConverterList& list, std::string_view key) {
    for (const auto& c : list)
        if (c->Key() == key)
            return c.get();
    return nullptr;
}

// Should two converters report the same type, the one added earlier is returned and the later one
// can be reached only by its key. Ownership and the null result are as in FindByKey.
const IConverter* FindByType(const ConverterList& list, std::type_index type) {
    for (const auto& c : list)
        if (c->KeyType() == type)
            return c.get();
    return nullptr;
}

} // namespace detail
} // namespace Velmo::Csv
