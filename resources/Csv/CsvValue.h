#pragma once

// One cell's value as the converters hand it out: none or one of the value types of
// the CSV type keys ("mask" gives a 32-bit signed integer, like "int"). A list import
// stores these under the column names; typed imports assign them to row fields.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Velmo::Csv {

using CsvValue =
    std::variant<std::monostate, std::int32_t, std::uint32_t, std::uint16_t, std::uint8_t, bool, float, std::string,
                 std::vector<std::int32_t>, std::vector<std::uint16_t>, std::vector<std::uint8_t>, std::vector<bool>,
                 std::vector<float>, std::vector<std::string>, std::vector<std::vector<std::int32_t>>,
                 std::vector<std::vector<std::uint16_t>>, std::vector<std::vector<std::uint8_t>>>;

namespace detail {
template <typename T, typename V>
struct IsAlternative;
template <typename T, typename... A>
struct IsAlternative<T, std::variant<A...>> : std::bool_constant<(std::is_same_v<T, A> || ...)> {};
} // namespace detail

// Whether T is one of the value types a CsvValue holds (std::monostate excluded).
template <typename T>
inline constexpr bool IsCsvValueType = detail::IsAlternative<T, CsvValue>::value && !std::is_same_v<T, std::monostate>;

// The type key spelling of the held type ("int", "floatArr", "intArrArr", ...), "none"
// for std::monostate: what error lines name.
std::string_view CsvValueTypeName(const CsvValue& value);

} // namespace Velmo::Csv
