/*
 * Declares the converter keyed "string", whose value is held as std::string; ValueOf throws
 * CastError on a value of another type.
 */
#pragma once

// "string": the text unchanged.

#include "resources/Csv/detail/ConverterBase.h"

namespace Velmo::Csv {

class StringConverter final : public detail::ConverterBase<std::string> {
public:
    StringConverter() : ConverterBase("string") {}
    CsvValue Covert2Value(std::string_view str) const override;
    void Covert2String(const CsvValue& obj, std::string& output) const override;
};

} // namespace Velmo::Csv
