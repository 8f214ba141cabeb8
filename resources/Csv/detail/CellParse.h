#pragma once

// The one parsing core under the CSV and spreadsheet converters: integer and float
// cell text, array splitting, and the shortest round-trip text of numbers.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "resources/Csv/FormatError.h"

namespace Velmo::Csv::detail {

// Text without the white space that number parsing allows around a number
// (U+0009 to U+000D and U+0020).
std::string_view TrimNumberSpace(std::string_view text);

// A decimal integer with optional sign and surrounding white space, as a 64-bit value
// when it lies in [min, max]; FormatError naming `typeName` otherwise.
std::int64_t ParseIntegerIn(std::string_view text, std::int64_t min, std::int64_t max, std::string_view typeName);

template <typename I>
I ParseInteger(std::string_view text, std::string_view typeName) {
    return static_cast<I>(ParseIntegerIn(text, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), typeName));
}

// Invariant-culture float text (sign, decimal point, exponent, surrounding white space,
// "Infinity", "-Infinity" and "NaN"); false when the text is not one.
bool TryParseFloat(std::string_view text, float& value);

// CsvUtils.ParseGlobalizationFloat: empty gives 0 quietly; text that is not a float
// gives 0 and the error line.
float ParseGlobalizationFloat(std::string_view text);

// Shortest text that reads back as the same number, "." as decimal point in any
// locale: plain digits from 1e-6 up to 1e21 ("2.5", "100000"), exponent form outside
// ("1e-07"), and "Infinity", "-Infinity", "NaN".
void AppendNumber(std::string& out, float value);
void AppendNumber(std::string& out, double value);

// Calls piece(text) for every piece between separators, empty pieces kept ("a&" gives
// "a" and "").
template <typename F>
void SplitEach(std::string_view text, char separator, F&& piece) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            piece(text.substr(start));
            return;
        }
        piece(text.substr(start, at - start));
        start = at + 1;
    }
}

} // namespace Velmo::Csv::detail
