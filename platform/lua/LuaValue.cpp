/*
 * Converts a stored Lua value to an integer, a number or text, and gives an empty optional when
 * the type or the content does not fit.
 */
#include "platform/lua/LuaValue.h"

#include <charconv>
#include <cmath>

namespace Lua {

std::optional<int64_t> LuaValue::AsInteger() const {
    if (auto* i = GetIf<int64_t>())
        return *i;
    // 3.0 gives 3 and 3.5 gives nothing. NaN fails the floor comparison and infinities fail the
    // range test. The upper limit is strict because 2^63 does not fit int64_t.
    if (auto* d = GetIf<double>()) {
        // Same rule as Lua's own float-to-integer conversion: exact values only.
        if (std::floor(*d) == *d && *d >= -9223372036854775808.0 && *d < 9223372036854775808.0)
            return static_cast<int64_t>(*d);
        return std::nullopt;
    }
    if (auto* s = GetIf<std::string>()) {
        int64_t v = 0;
        auto res = std::from_chars(s->data(), s->data() + s->size(), v);
        if (res.ec == std::errc() && res.ptr == s->data() + s->size())
            return v;
        // Second try for text such as "10.0" or "1e3", where the integer parse stops early. The
        // whole string must be used, so "10px" fails both times.
        double d = 0;
        auto rd = std::from_chars(s->data(), s->data() + s->size(), d);
        if (rd.ec == std::errc() && rd.ptr == s->data() + s->size())
            return LuaValue{d}.AsInteger();
    }
    return std::nullopt;
}

std::optional<double> LuaValue::AsNumber() const {
    // Integers beyond 2^53 may be rounded here.
    if (auto* i = GetIf<int64_t>())
        return static_cast<double>(*i);
    if (auto* d = GetIf<double>())
        return *d;
    if (auto* s = GetIf<std::string>()) {
        double d = 0;
        auto res = std::from_chars(s->data(), s->data() + s->size(), d);
        if (res.ec == std::errc() && res.ptr == s->data() + s->size())
            return d;
    }
    return std::nullopt;
}

std::optional<std::string> LuaValue::AsText() const {
    if (auto* s = GetIf<std::string>())
        return *s;
    if (auto* i = GetIf<int64_t>())
        return std::to_string(*i);
    if (auto* d = GetIf<double>())
        return FormatNumber(*d);
    return std::nullopt;
}

} // namespace Lua
