#pragma once

// What every converter shares: its key and value type, fixed on creation, and the
// checked access to a value of that type.

#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "resources/Csv/CastError.h"
#include "resources/Csv/IConverter.h"

namespace Velmo::Csv::detail {

// KeyType of the mask converter: the general enumeration type, which no field has
// exactly, so fresh-table writers never pick it.
struct AnyEnum {};

template <typename V, typename KeyTypeT = V>
class ConverterBase : public IConverter {
public:
    explicit ConverterBase(std::string key) : key_(std::move(key)) {}
    const std::string& Key() const override { return key_; }
    std::type_index KeyType() const override { return typeid(KeyTypeT); }

protected:
    const V& ValueOf(const CsvValue& obj) const {
        if (const V* v = std::get_if<V>(&obj))
            return *v;
        throw CastError("Invalid cast from '" + std::string(CsvValueTypeName(obj)) + "' to '" + key_ + "'.");
    }

private:
    std::string key_;
};

} // namespace Velmo::Csv::detail
