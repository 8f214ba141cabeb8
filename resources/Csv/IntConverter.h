#pragma once

// "int": 32-bit signed integer; empty gives 0.

#include "resources/Csv/detail/ConverterBase.h"

namespace Velmo::Csv {

class IntConverter final : public detail::ConverterBase<std::int32_t> {
public:
    IntConverter() : ConverterBase("int") {}
    CsvValue Covert2Value(std::string_view str) const override;
    void Covert2String(const CsvValue& obj, std::string& output) const override;
};

} // namespace Velmo::Csv
