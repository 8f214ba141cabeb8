#pragma once

// "mask": integers cut at '|' combined by bitwise OR, as a 32-bit signed integer; empty gives 0; never written
// (warning).

#include "resources/Csv/detail/ConverterBase.h"

namespace Velmo::Csv {

class MaskConverter final : public detail::ConverterBase<std::int32_t, detail::AnyEnum> {
public:
    MaskConverter() : ConverterBase("mask") {}
    CsvValue Covert2Value(std::string_view str) const override;
    void Covert2String(const CsvValue& obj, std::string& output) const override;
};

} // namespace Velmo::Csv
