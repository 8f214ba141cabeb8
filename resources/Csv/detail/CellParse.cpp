/*
 * Turns cell text into integers and floats, and numbers back into text, independent of locale.
 * Integers pass through one 64-bit parser that takes the target's range, so narrower types share
 * its checks and its FormatError. Floats go through TryParseFloat, which reports failure by its
 * result; ParseGlobalizationFloat adds the default and the log line on top. Both parsers trim with
 * TrimNumberSpace first, and writing goes through AppendShortest.
 */
#include "resources/Csv/detail/CellParse.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/engine/Debug.h"

namespace Velmo::Csv::detail {

namespace {
bool IsNumberSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// to_chars without a precision gives the fewest digits that read back in type F, so a float must
// not be widened first: 0.1f writes "0.1", but as a double it would write "0.10000000149011612".
template <typename F>
void AppendShortest(std::string& out, F value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    // Plain digits over the range where they stay short; room for the longest fixed
    // form below 1e21 and for any exponent form.
    char buffer[64];
    const F magnitude = std::fabs(value);
    // Zero is named apart because it lies below 1e-6 and would otherwise be written as "0e+00".
    const bool plain = magnitude == 0 || (magnitude >= F(1e-6) && magnitude < F(1e21));
    const auto result = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    out.append(buffer, result.ptr);
}
} // namespace

std::string_view TrimNumberSpace(std::string_view text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && IsNumberSpace(text[b]))
        ++b;
    while (e > b && IsNumberSpace(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

std::int64_t ParseIntegerIn(std::string_view text, std::int64_t min, std::int64_t max, std::string_view typeName) {
    std::string_view t = TrimNumberSpace(text);
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    // Reached by blank text and by a lone sign, so both fail instead of giving 0.
    if (t.empty())
        throw FormatError("Input string was not in a correct format.");
    // Magnitudes are gathered in unsigned 64 bits and stop growing past every range we
    // parse into, so long digit runs cannot overflow.
    std::uint64_t magnitude = 0;
    bool tooLarge = false;
    for (char c : t) {
        if (c < '0' || c > '9')
            throw FormatError("Input string was not in a correct format.");
        // The test comes before the multiplication, so magnitude stays at or below about 1.1e13.
        // The loop runs on after tooLarge is set, so a later non-digit still gives the format
        // message.
        if (magnitude > (std::uint64_t{1} << 40))
            tooLarge = true;
        else
            magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    }
    const std::int64_t value =
        tooLarge ? 0 : (negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude));
    // With an unsigned 16-bit range, "-0" gives 0 and passes, while "-1" and "65536" give the
    // range message.
    if (tooLarge || value < min || value > max)
        throw FormatError("Value was either too large or too small for " + std::string(typeName) + ".");
    return value;
}

// value is written on success alone; false leaves it as it was.
bool TryParseFloat(std::string_view text, float& value) {
    std::string_view t = TrimNumberSpace(text);
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t == "Infinity") {
        value = negative ? -INFINITY : INFINITY;
        return true;
    }
    if (t == "NaN") {
        value = NAN;
        return true;
    }
    // from_chars also takes "inf" and "nan" spellings; the invariant culture does not.
    if (t.empty() || !((t[0] >= '0' && t[0] <= '9') || t[0] == '.'))
        return false;
    float f = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), f, std::chars_format::general);
    if (result.ptr != t.data() + t.size())
        return false;
    if (result.ec == std::errc::result_out_of_range) {
        // Past the float range: large magnitudes overflow to infinity and tiny ones
        // underflow to 0, as the invariant parse does.
        double d = 0;
        const auto wide = std::from_chars(t.data(), t.data() + t.size(), d, std::chars_format::general);
        bool large = false;
        if (wide.ec == std::errc()) {
            large = std::fabs(d) > 1.0;
        } else {
            // Out of range even for double, so the exponent's sign decides: "1e400" gives
            // infinity, "1e-400" gives 0.
            const std::size_t e = t.find_first_of("eE");
            large = !(e != std::string_view::npos && e + 1 < t.size() && t[e + 1] == '-');
        }
        f = large ? INFINITY : 0.0f;
    } else if (result.ec != std::errc()) {
        return false;
    }
    value = negative ? -f : f;
    return true;
}

float ParseGlobalizationFloat(std::string_view text) {
    // Tested before trimming, so a cell of blanks is not quiet: it fails the parse and is logged.
    if (text.empty())
        return 0.0f;
    float value = 0.0f;
    if (TryParseFloat(text, value))
        return value;
    Engine::Debug::LogError("CsvUtils.ParseGlobalizationFloat: Fail to parse float - " + std::string(text));
    return 0.0f;
}

void AppendNumber(std::string& out, float value) {
    AppendShortest(out, value);
}
void AppendNumber(std::string& out, double value) {
    AppendShortest(out, value);
}

} // namespace Velmo::Csv::detail
