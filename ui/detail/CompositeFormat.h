#pragma once

// Numbered placeholders as the scripts' and content's format texts write them:
// "{0}", "{1:D2}" (at least two digits) and "{0:00}" (the same), "{{" and "}}" for
// braces. A placeholder naming a missing argument, or one it cannot read, stays as
// written: format texts are content, and a bad one must not lose the rest.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace UIDetail {

using FormatArg = std::variant<long long, std::string>;

// Truncation toward zero of a float that may be out of range: NaN reads 0, and
// values beyond int's range stop at its ends.
inline int TruncateToInt(double v) {
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

inline std::string PadDigits(long long n, int width) {
    std::string digits = std::to_string(n < 0 ? -(n + 1) + 1ULL : static_cast<unsigned long long>(n));
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

inline std::string CompositeFormat(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        size_t close = c == '{' ? format.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += c;
            ++i;
            continue;
        }
        std::string_view spec = format.substr(i + 1, close - i - 1);
        std::string_view index = spec.substr(0, spec.find(':'));
        std::string_view pad = index.size() < spec.size() ? spec.substr(index.size() + 1) : std::string_view{};
        size_t n = 0;
        bool ok = !index.empty() && index.size() < 4;
        for (char d : index) {
            ok = ok && d >= '0' && d <= '9';
            n = n * 10 + static_cast<size_t>(d - '0');
        }
        int width = 0;
        if (ok && !pad.empty()) {
            if ((pad[0] == 'D' || pad[0] == 'd') && pad.size() <= 3 &&
                pad.find_first_not_of("0123456789", 1) == std::string_view::npos)
                width = pad.size() > 1 ? std::atoi(std::string(pad.substr(1)).c_str()) : 0;
            else if (pad.size() <= 20 && pad.find_first_not_of('0') == std::string_view::npos)
                width = static_cast<int>(pad.size());
            else
                ok = false;
        }
        if (!ok || n >= args.size()) {
            out.append(format.substr(i, close - i + 1));
        } else if (const long long* v = std::get_if<long long>(&args[n])) {
            out += PadDigits(*v, width);
        } else {
            out += std::get<std::string>(args[n]);
        }
        i = close + 1;
    }
    return out;
}

} // namespace UIDetail
