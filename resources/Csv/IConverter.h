#pragma once

// One converter per type key: cell text to value and value to cell text. Reading
// failures (not a number, out of range, an empty integer element) throw FormatError;
// Covert2String of a value of another type throws CastError.

#include <string>
#include <string_view>
#include <typeindex>

#include "resources/Csv/CsvValue.h"

namespace Velmo::Csv {

class IConverter {
public:
    virtual ~IConverter() = default;
    // The type key it serves ("int", "floatArr", ...).
    virtual const std::string& Key() const = 0;
    // The value type it produces; writers of fresh tables pick converters by it.
    virtual std::type_index KeyType() const = 0;
    virtual CsvValue Covert2Value(std::string_view str) const = 0;
    virtual void Covert2String(const CsvValue& obj, std::string& output) const = 0;
};

} // namespace Velmo::Csv
