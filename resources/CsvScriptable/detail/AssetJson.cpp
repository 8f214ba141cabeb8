/*
 * Converts column vectors to JSON arrays and back, one element at a time. ArrayJson maps each
 * value through ElementJson, and ReadArray passes each entry to ElementOf, which picks its checks
 * by element type at compile time. Failures on the reading side go through Refuse, so a caller
 * sees one exception type whose text names the asset, the field and the reason.
 */
#include "resources/CsvScriptable/detail/AssetJson.h"

#include <cmath>
#include <limits>

#include "resources/CsvScriptable/AssetFormatError.h"

namespace Velmo::CsvScriptable::detail {

using Engine::Json;
using Engine::JsonUtil;

// Does not return, so callers need no return statement after it, even at the end of a function
// that yields a value.
void Refuse(std::string_view where, std::string_view field, const std::string& why) {
    throw AssetFormatError(std::string(where) + ": " + std::string(field) + ": " + why);
}

namespace {
template <typename E>
Json ElementJson(const E& v) {
    // JSON numbers cannot express NaN or infinity, so these become strings that ElementOf turns
    // back into the same values.
    if constexpr (std::is_same_v<E, float>) {
        if (std::isnan(v))
            return "NaN";
        if (std::isinf(v))
            return v < 0 ? "-Infinity" : "Infinity";
        return JsonUtil::FromFloat(v);
    } else {
        return v;
    }
}

template <typename E>
E ElementOf(const Json& j, std::string_view where, const std::string& field) {
    if constexpr (std::is_same_v<E, bool>) {
        if (!j.is_boolean())
            Refuse(where, field, JsonUtil::TypeName(j) + " where true or false belongs");
        return j.get<bool>();
    } else if constexpr (std::is_same_v<E, std::string>) {
        // A null entry reads as an empty string; for bool elements null is refused.
        if (j.is_null())
            return {};
        if (!j.is_string())
            Refuse(where, field, JsonUtil::TypeName(j) + " where a string belongs");
        return j.get<std::string>();
    } else if constexpr (std::is_same_v<E, float>) {
        if (j.is_string()) {
            const auto& s = j.get_ref<const std::string&>();
            if (s == "NaN")
                return NAN;
            if (s == "Infinity")
                return INFINITY;
            if (s == "-Infinity")
                return -INFINITY;
        }
        // Also reached by strings other than the three names above. Conversion errors are rethrown
        // through Refuse so that they carry the asset and the element position.
        try {
            return JsonUtil::ToFloat(j, field);
        } catch (const std::exception& e) {
            Refuse(where, field, e.what());
        }
    } else {
        // Parsing goes through 64 bits because that holds the full range of each integer element
        // type used here, up to 4294967295 for uint32.
        std::int64_t v = 0;
        try {
            v = JsonUtil::ToInt64(j, field);
        } catch (const std::exception& e) {
            Refuse(where, field, e.what());
        }
        // Checked before the cast, which would otherwise wrap silently: 300 in a byte column is
        // refused instead of becoming 44.
        if (v < static_cast<std::int64_t>(std::numeric_limits<E>::min()) ||
            v > static_cast<std::int64_t>(std::numeric_limits<E>::max()))
            Refuse(where, field, std::to_string(v) + " is outside the column's value range");
        return static_cast<E>(v);
    }
}
} // namespace

template <typename E>
Json ArrayJson(const std::vector<E>& values) {
    Json out = Json::array();
    for (const auto& v : values)
        out.push_back(ElementJson<E>(v));
    return out;
}

template <typename E>
std::vector<E> ReadArray(const Json& in, const char* field, std::string_view where) {
    std::vector<E> out;
    const auto it = in.find(field);
    if (it == in.end() || it->is_null())
        return out;
    if (!it->is_array())
        Refuse(where, field, JsonUtil::TypeName(*it) + " where an array belongs");
    out.reserve(it->size());
    // The index goes into the field name, so a bad fourth value of "d" is reported as "d[3]".
    for (std::size_t k = 0; k < it->size(); ++k)
        out.push_back(ElementOf<E>((*it)[k], where, std::string(field) + "[" + std::to_string(k) + "]"));
    return out;
}

// The first entry of `allowed` is the default, so the list must not be empty and its order
// matters. Only a missing field gets the default; a present null goes to the integer conversion.
Types::CsvScriptableTypeEnum ReadKind(const Json& in, std::string_view where,
                                      std::initializer_list<Types::CsvScriptableTypeEnum> allowed) {
    const auto it = in.find("oTypeEnum");
    if (it == in.end())
        return *allowed.begin();
    std::int64_t v = 0;
    try {
        v = JsonUtil::ToInt64(*it, "oTypeEnum");
    } catch (const std::exception& e) {
        Refuse(where, "oTypeEnum", e.what());
    }
    for (auto k : allowed)
        if (static_cast<std::int64_t>(k) == v)
            return k;
    Refuse(where, "oTypeEnum", std::to_string(v) + " is not a kind this column can have been stored from");
}

// The header only declares the templates, so each element type needs its pair of instantiations
// here. A column with a new element type fails to link until one is added.
template Json ArrayJson<std::int32_t>(const std::vector<std::int32_t>&);
template std::vector<std::int32_t> ReadArray<std::int32_t>(const Json&, const char*, std::string_view);
template Json ArrayJson<std::uint32_t>(const std::vector<std::uint32_t>&);
template std::vector<std::uint32_t> ReadArray<std::uint32_t>(const Json&, const char*, std::string_view);
template Json ArrayJson<std::uint16_t>(const std::vector<std::uint16_t>&);
template std::vector<std::uint16_t> ReadArray<std::uint16_t>(const Json&, const char*, std::string_view);
template Json ArrayJson<std::uint8_t>(const std::vector<std::uint8_t>&);
template std::vector<std::uint8_t> ReadArray<std::uint8_t>(const Json&, const char*, std::string_view);
template Json ArrayJson<bool>(const std::vector<bool>&);
template std::vector<bool> ReadArray<bool>(const Json&, const char*, std::string_view);
template Json ArrayJson<float>(const std::vector<float>&);
template std::vector<float> ReadArray<float>(const Json&, const char*, std::string_view);
template Json ArrayJson<std::string>(const std::vector<std::string>&);
template std::vector<std::string> ReadArray<std::string>(const Json&, const char*, std::string_view);

} // namespace Velmo::CsvScriptable::detail
