#pragma once

// The persisted arrays of table-asset columns in JSON: numbers for integers and
// floats (non-finite floats as "NaN", "Infinity", "-Infinity"), true/false, strings.
// Reading checks every element's type and range; a missing field reads as empty.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/JsonUtil.h"
#include "resources/CsvScriptable/Types/CsvScriptableTypeEnum.h"

namespace Velmo::CsvScriptable::detail {

template <typename E>
Engine::Json ArrayJson(const std::vector<E>& values);

template <typename E>
std::vector<E> ReadArray(const Engine::Json& in, const char* field, std::string_view where);

// oTypeEnum: one of `allowed`; missing reads as the first.
Types::CsvScriptableTypeEnum ReadKind(const Engine::Json& in, std::string_view where,
                                      std::initializer_list<Types::CsvScriptableTypeEnum> allowed);

[[noreturn]] void Refuse(std::string_view where, std::string_view field, const std::string& why);

} // namespace Velmo::CsvScriptable::detail
