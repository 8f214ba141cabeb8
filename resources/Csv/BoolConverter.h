#pragma once

// "bool": integer text, true when not 0; empty gives false; written "1" or "0".

#include "resources/Csv/detail/ConverterBase.h"

namespace Velmo::Csv {

class BoolConverter final : public detail::ConverterBase<bool> {
public:
    BoolConverter() : ConverterBase("bool") {}
    CsvValue Covert2Value(std::string_view str) const override;
    void Covert2String(const CsvValue& obj, std::string& output) const override;
};

} // namespace Velmo::Csv
