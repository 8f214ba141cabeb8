#pragma once

// "uint": 32-bit unsigned integer; empty gives 0.

#include "resources/Csv/detail/ConverterBase.h"

namespace Velmo::Csv {

class UIntConverter final : public detail::ConverterBase<std::uint32_t> {
public:
    UIntConverter() : ConverterBase("uint") {}
    CsvValue Covert2Value(std::string_view str) const override;
    void Covert2String(const CsvValue& obj, std::string& output) const override;
};

} // namespace Velmo::Csv
