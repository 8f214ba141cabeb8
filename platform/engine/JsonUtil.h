#pragma once

// The one JSON form of the app (settings, data texts, shot logs, uploads, assets):
// nlohmann's ordered JSON, so members keep the order they were read or set in.
// Numbers: integers stay exact 64-bit values (signed or unsigned) and are never
// turned into doubles; doubles are written in their shortest round-trip form; a
// float goes in through FromFloat, which stores the double of its shortest decimal
// text, so 0.1f is written "0.1" and reads back as the same float.
// Text that is not UTF-8 is written with U+FFFD instead of failing the whole dump.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

using Json = nlohmann::ordered_json;

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JsonUtil {
    // Parses a whole document; JsonError names `what` (a file or section name) and
    // the parser's reason and byte position.
    static Json Parse(std::string_view text, std::string_view what = "JSON text");
    // Compact when indent < 0.
    static std::string Dump(const Json& value, int indent = -1);

    static Json FromFloat(float value);
    // A number (integer or floating) as float; JsonError for anything else.
    static float ToFloat(const Json& value, std::string_view what = "value");
    static double ToDouble(const Json& value, std::string_view what = "value");
    // Exact integers only: a floating number, a value out of range or a non-number
    // throws JsonError naming `what`.
    static std::int64_t ToInt64(const Json& value, std::string_view what = "value");
    static std::uint64_t ToUInt64(const Json& value, std::string_view what = "value");
    static int ToInt(const Json& value, std::string_view what = "value");

    // The JSON type's name as errors show it ("string", "number", "object", ...).
    static std::string TypeName(const Json& value);
};

} // namespace Engine
