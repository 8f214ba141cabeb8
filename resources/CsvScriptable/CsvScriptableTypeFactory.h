#pragma once

// Column kinds by value type and by CSV type key, new columns, the column map of an
// asset, and the narrowing run before an asset is saved.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "resources/CsvScriptable/CsvScriptableDataBase.h"
#include "resources/CsvScriptable/CsvScriptableObject.h"

namespace Velmo::CsvScriptable {

struct CsvScriptableTypeFactory {
    using Kind = Types::CsvScriptableTypeEnum;

    static const std::unordered_map<std::type_index, Kind>& Type2Enum();
    // The seventeen type keys ("int" and "mask" both IntType).
    static const std::map<std::string, Kind, std::less<>>& Str2Enum();

    // A new column for cells of `type`; KeyNotFoundError for a type without a kind.
    static std::shared_ptr<CsvScriptableDataBase> Create(std::type_index type, std::string name, int count);
    // A new column of a kind; ArgumentError("invalid enum value", "te") for a kind
    // without a column class.
    static std::shared_ptr<CsvScriptableDataBase> Create(Kind te, std::string name, int count);

    // The columns of the sixteen arrays by name, ints first; a later column of a
    // present name replaces the earlier one.
    static CsvScriptableObject::PropertyMap ObjectProperties2Dic(const CsvScriptableObject& obj);
    // Rewrites the sixteen arrays from the map, flattening array columns first.
    static void SetObjectProperties(CsvScriptableObject& obj, const CsvScriptableObject::PropertyMap& dic);

    // IntType for none, empty or negative values; else the narrowest of ByteType
    // (below 256), UShortType (below 65536) and IntType.
    static Kind GetMinType(std::span<const std::int32_t> intData);
    // Narrows the integer columns whose values fit and drops the values of empty text
    // columns; run just before an asset is saved.
    static void CheckMinType(CsvScriptableObject& obj);
};

} // namespace Velmo::CsvScriptable
