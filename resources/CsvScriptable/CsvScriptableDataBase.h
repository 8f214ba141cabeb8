#pragma once

// One column of a table asset: its name (the row field it fills) and its values, one
// per row. Columns are built by the table build tool (SetRawData per row) or read from
// the asset's JSON form, which is outside input and checked whole when read.

#include <string>
#include <string_view>

#include "platform/engine/JsonUtil.h"
#include "resources/Csv/CsvValue.h"
#include "resources/CsvScriptable/Types/CsvScriptableTypeEnum.h"

namespace Velmo::CsvScriptable {

class CsvScriptableDataBase {
public:
    // Persisted.
    std::string name;

    CsvScriptableDataBase(std::string name, int /*count*/) : name(std::move(name)) {}
    virtual ~CsvScriptableDataBase() = default;

    virtual Types::CsvScriptableTypeEnum TypeEnum() const = 0;
    // Rows held.
    virtual int Count() const = 0;
    virtual bool IsEmpty() const = 0;
    // Row i's value as delivered to a row field (16- and 8-bit integers widened to
    // 32 bits); none for an empty array. An index outside the column throws
    // std::out_of_range.
    virtual Csv::CsvValue GetValue(int i) = 0;
    // Stores row i while a table is built; a value of another type throws CastError.
    virtual void SetRawData(Csv::CsvValue value, int i) = 0;

    // The persisted fields as JSON members of `out` (an object).
    virtual void WriteJson(Engine::Json& out) const = 0;
    // Reads the persisted fields of `in`; AssetFormatError naming `where` and the field
    // when one is missing its form or the column would read outside its values.
    virtual void ReadJson(const Engine::Json& in, std::string_view where) = 0;

    // Stores GetValue(i) through `set` when i < Count(); rows past a short column keep
    // their defaults.
    template <typename Row, typename Field>
    void SetPropValue(Row& obj, const Field& info, int i) {
        if (i < Count())
            info.set(obj, GetValue(i), true);
    }
};

} // namespace Velmo::CsvScriptable
