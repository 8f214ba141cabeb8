/*
 * Declares the converter whose value is a vector of vectors of std::uint16_t; ValueOf throws
 * CastError on the 32-bit nested form.
 */
#pragma once

// "ushortArrArr": as intArrArr with 16-bit elements.

#include "resources/Csv/detail/ConverterBase.h"

namespace Velmo::Csv {

class UShortArrArrConverter final : public detail::ConverterBase<std::vector<std::vector<std::uint16_t>>> {
public:
    UShortArrArrConverter() : ConverterBase("ushortArrArr") {}
    CsvValue Covert2Value(std::string_view str) const override;
    void Covert2String(const CsvValue& obj, std::string& output) const override;
};

} // namespace Velmo::Csv
