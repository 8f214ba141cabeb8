#pragma once

// The published fields of a row type, type-erased for the loaders: name, value type,
// getter and setter, in declaration order, built once from T::Members()
// (platform/engine/Members.h). Values travel as CsvValue.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/Members.h"
#include "platform/engine/TypeName.h"
#include "resources/Csv/CastError.h"
#include "resources/Csv/CsvValue.h"

namespace Velmo::Csv::detail {

template <typename F>
std::string FieldTypeName() {
    if constexpr (IsCsvValueType<F>)
        return std::string(CsvValueTypeName(CsvValue(std::in_place_type<F>)));
    else
        return Engine::TypeName<F>();
}

// Sets `field` from `value`. The value's type must be the field's own; besides, a
// 32-bit integer fills an enumeration field (mask columns), none resets the field to
// its default (a managed property set to null), and with `widened` a 32-bit integer
// fills a narrower integer field when it fits (table-asset columns deliver 16- and
// 8-bit values widened). Anything else throws CastError.
template <typename F>
void AssignField(F& field, CsvValue&& value, bool widened) {
    if constexpr (IsCsvValueType<F>) {
        if (F* v = std::get_if<F>(&value)) {
            field = std::move(*v);
            return;
        }
    }
    if (std::holds_alternative<std::monostate>(value)) {
        field = F{};
        return;
    }
    if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) {
        if constexpr (std::is_enum_v<F>) {
            field = static_cast<F>(*i);
            return;
        } else if constexpr (std::is_integral_v<F> && !std::is_same_v<F, bool>) {
            if (widened && static_cast<long long>(*i) >= static_cast<long long>(std::numeric_limits<F>::min()) &&
                static_cast<long long>(*i) <= static_cast<long long>(std::numeric_limits<F>::max())) {
                field = static_cast<F>(*i);
                return;
            }
        }
    }
    throw CastError("Invalid cast from '" + std::string(CsvValueTypeName(value)) + "' to '" + FieldTypeName<F>() +
                    "'.");
}

template <typename F>
CsvValue FieldValue(const F& field) {
    if constexpr (IsCsvValueType<F>)
        return CsvValue(field);
    else if constexpr (std::is_enum_v<F>)
        return CsvValue(static_cast<std::int32_t>(field));
    else
        return CsvValue();
}

template <typename T>
struct RowField {
    std::string_view name;
    std::type_index type;
    // Whether the value type is one a converter can write (enumerations are read from
    // mask columns but have no writer).
    bool writable;
    void (*set)(T& row, CsvValue&& value, bool widened);
    CsvValue (*get)(const T& row);
};

template <typename T>
class RowFields {
public:
    static const std::vector<RowField<T>>& List() {
        static const std::vector<RowField<T>> list = Build(std::make_index_sequence<Engine::MemberCount<T>()>());
        return list;
    }

    // Index of the first field of that name, -1 when none.
    static int IndexOf(std::string_view name) {
        const auto& list = List();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].name == name)
                return static_cast<int>(i);
        return -1;
    }

private:
    static constexpr auto members = T::Members();

    template <std::size_t I>
    static void Set(T& row, CsvValue&& value, bool widened) {
        AssignField(std::get<I>(members).Get(row), std::move(value), widened);
    }
    template <std::size_t I>
    static CsvValue Get(const T& row) {
        return FieldValue(std::get<I>(members).Get(row));
    }

    template <std::size_t... I>
    static std::vector<RowField<T>> Build(std::index_sequence<I...>) {
        return {RowField<T>{
            std::get<I>(members).name,
            std::type_index(typeid(typename std::tuple_element_t<I, std::decay_t<decltype(members)>>::Type)),
            IsCsvValueType<typename std::tuple_element_t<I, std::decay_t<decltype(members)>>::Type>, &Set<I>,
            &Get<I>}...};
    }
};

} // namespace Velmo::Csv::detail
