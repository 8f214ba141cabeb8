/*
 * Declares the converter whose value is a flat vector of std::uint16_t; ValueOf throws CastError
 * on a vector of 32-bit integers.
 */
#pragma once

// "ushortArr": as intArr with 16-bit elements.

#include "resources/Csv/detail/ConverterBase.h"

namespace Velmo::Csv {

class UShortArrConverter final : public detail::ConverterBase<std::vector<std::uint16_t>> {
public:
    UShortArrConverter() : ConverterBase("ushortArr") {}
    CsvValue Covert2Value(std::string_view str) const override;
    void Covert2String(const CsvValue& obj, std::string& output) const override;
};

} // namespace Velmo::Csv
