#pragma once

// Records to and from JSON by their member names (Members.h): writing gives an
// object with the members in declaration order; filling takes the members the
// JSON names and leaves the others at their current (default) values. A member of
// the wrong JSON type fails the fill with JsonError naming the member's path
// ("section.field"); members the record does not have are ignored.
// Member types: bool, integers (exact, range-checked), float (shortest form),
// double, std::string, enums (their integer value), std::vector of these, and
// records with Members().

#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/JsonUtil.h"
#include "platform/engine/Members.h"

namespace Engine {

struct JsonMembers {
    template <typename T>
    static Json ToJson(const T& value) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, double>) {
            return Json(value);
        } else if constexpr (std::is_same_v<T, float>) {
            return JsonUtil::FromFloat(value);
        } else if constexpr (std::is_enum_v<T>) {
            return Json(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_integral_v<T>) {
            return Json(value);
        } else if constexpr (IsVector<T>::value) {
            Json out = Json::array();
            for (const auto& e : value)
                out.push_back(ToJson(static_cast<const typename T::value_type&>(e)));
            return out;
        } else {
            static_assert(HasMembers<T>, "a record needs Members()");
            Json out = Json::object();
            ForEachMember<T>([&](const auto& m) { out[std::string(m.name)] = ToJson(m.Get(value)); });
            return out;
        }
    }

    // Fills target from json; `path` names target in errors.
    template <typename T>
    static void Fill(T& target, const Json& json, const std::string& path) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean())
                Mistyped(json, path, "a boolean");
            target = json.get<bool>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string())
                Mistyped(json, path, "a string");
            target = json.get<std::string>();
        } else if constexpr (std::is_same_v<T, float>) {
            target = JsonUtil::ToFloat(json, path);
        } else if constexpr (std::is_same_v<T, double>) {
            target = JsonUtil::ToDouble(json, path);
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            Fill(raw, json, path);
            target = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            if constexpr (std::is_signed_v<T>) {
                const auto v = JsonUtil::ToInt64(json, path);
                if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                    throw JsonError(path + " is out of range: " + json.dump());
                target = static_cast<T>(v);
            } else {
                const auto v = JsonUtil::ToUInt64(json, path);
                if (v > std::numeric_limits<T>::max())
                    throw JsonError(path + " is out of range: " + json.dump());
                target = static_cast<T>(v);
            }
        } else if constexpr (IsVector<T>::value) {
            if (!json.is_array())
                Mistyped(json, path, "an array");
            T out;
            out.reserve(json.size());
            for (size_t i = 0; i < json.size(); ++i) {
                typename T::value_type e{};
                Fill(e, json[i], path + "[" + std::to_string(i) + "]");
                out.push_back(std::move(e));
            }
            target = std::move(out);
        } else {
            static_assert(HasMembers<T>, "a record needs Members()");
            if (!json.is_object())
                Mistyped(json, path, "an object");
            ForEachMember<T>([&](const auto& m) {
                auto it = json.find(std::string(m.name));
                if (it != json.end())
                    Fill(m.Get(target), *it, path.empty() ? std::string(m.name) : path + "." + std::string(m.name));
            });
        }
    }

private:
    template <typename T>
    struct IsVector : std::false_type {};
    template <typename E, typename A>
    struct IsVector<std::vector<E, A>> : std::true_type {};

    [[noreturn]] static void Mistyped(const Json& json, const std::string& path, std::string_view wanted) {
        throw JsonError(path + " is not " + std::string(wanted) + " (it is " + JsonUtil::TypeName(json) + ")");
    }
};

} // namespace Engine
