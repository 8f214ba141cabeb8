#pragma once

// "ushort": 16-bit unsigned integer; empty gives 0.

#include "resources/Csv/detail/ConverterBase.h"

namespace Velmo::Csv {

class UShortConverter final : public detail::ConverterBase<std::uint16_t> {
public:
    UShortConverter() : ConverterBase("ushort") {}
    CsvValue Covert2Value(std::string_view str) const override;
    void Covert2String(const CsvValue& obj, std::string& output) const override;
};

} // namespace Velmo::Csv
