/*
 * Wraps nlohmann's parsing, writing and number access so that wrong types, out-of-range integers
 * and parse errors surface as JsonError naming the value. The integer readers check the stored
 * number kind before converting, because nlohmann's own get would convert between kinds silently.
 * Floats pass through their shortest decimal text in both directions, which keeps the written form
 * short and the value stable.
 */
#include "platform/engine/JsonUtil.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Engine {

namespace {
[[noreturn]] void Mistyped(const Json& value, std::string_view what, std::string_view wanted) {
    // The value itself is shown only for primitives, so a large array or object does not fill the
    // message.
    throw JsonError(std::string(what) + " is not " + std::string(wanted) + " (it is " + JsonUtil::TypeName(value) +
                    (value.is_primitive() ? " " + value.dump() : std::string()) + ")");
}
} // namespace

Json JsonUtil::Parse(std::string_view text, std::string_view what) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw JsonError("Cannot read " + std::string(what) + ": " + e.what());
    }
}

std::string JsonUtil::Dump(const Json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::detail::error_handler_t::replace);
}

Json JsonUtil::FromFloat(float value) {
    if (!std::isfinite(value))
        return Json(static_cast<double>(value)); // written as null, as nlohmann does
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    double d = value;
    // 0.1f widened directly is 0.10000000149011612; reading its text "0.1" back as a double gives
    // 0.1 instead. The widened value remains as the fallback.
    if (ec == std::errc())
        std::from_chars(buf, end, d);
    return Json(d);
}

double JsonUtil::ToDouble(const Json& value, std::string_view what) {
    if (value.is_number_integer() || value.is_number_unsigned() || value.is_number_float())
        return value.get<double>();
    Mistyped(value, what, "a number");
}

float JsonUtil::ToFloat(const Json& value, std::string_view what) {
    // nlohmann's is_number_integer() is also true for unsigned values, so unsigned must be tested
    // first here and in the readers below.
    if (value.is_number_unsigned())
        return static_cast<float>(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return static_cast<float>(value.get<std::int64_t>());
    if (!value.is_number_float())
        Mistyped(value, what, "a number");
    // Through the double's shortest text, so a float written by FromFloat (or any
    // decimal of up to nine digits) reads as the float that text names.
    const double d = value.get<double>();
    if (!std::isfinite(d))
        return static_cast<float>(d);
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    float f = static_cast<float>(d);
    if (ec == std::errc()) {
        auto r = std::from_chars(buf, end, f);
        if (r.ec == std::errc::result_out_of_range)
            f = static_cast<float>(d);
    }
    return f;
}

std::int64_t JsonUtil::ToInt64(const Json& value, std::string_view what) {
    if (value.is_number_unsigned()) {
        const std::uint64_t u = value.get<std::uint64_t>();
        // Without this check, values from 2^63 up would turn negative in the cast.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw JsonError(std::string(what) + " is out of range: " + value.dump());
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    Mistyped(value, what, "an integer");
}

std::uint64_t JsonUtil::ToUInt64(const Json& value, std::string_view what) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>();
    // A parsed 5 is stored unsigned, but one set from an int is stored signed, so non-negative
    // signed values are accepted too.
    if (value.is_number_integer()) {
        const std::int64_t i = value.get<std::int64_t>();
        if (i < 0)
            throw JsonError(std::string(what) + " is out of range: " + value.dump());
        return static_cast<std::uint64_t>(i);
    }
    Mistyped(value, what, "an integer");
}

int JsonUtil::ToInt(const Json& value, std::string_view what) {
    const std::int64_t i = ToInt64(value, what);
    // 3000000000 passes ToInt64 and is refused here.
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        throw JsonError(std::string(what) + " is out of range: " + value.dump());
    return static_cast<int>(i);
}

std::string JsonUtil::TypeName(const Json& value) {
    // type_name() says "number" for every numeric kind; errors need to tell 1.5 from 1.
    if (value.is_number_float())
        return "float";
    if (value.is_number_integer())
        return "integer";
    return value.type_name();
}

} // namespace Engine
