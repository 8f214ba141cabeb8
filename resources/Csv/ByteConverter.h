#pragma once

// "byte": 8-bit unsigned integer; empty gives 0.

#include "resources/Csv/detail/ConverterBase.h"

namespace Velmo::Csv {

class ByteConverter final : public detail::ConverterBase<std::uint8_t> {
public:
    ByteConverter() : ConverterBase("byte") {}
    CsvValue Covert2Value(std::string_view str) const override;
    void Covert2String(const CsvValue& obj, std::string& output) const override;
};

} // namespace Velmo::Csv
