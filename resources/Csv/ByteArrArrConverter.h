/*
 * Declares the converter that reads nested cell text, such as 1|2&3 for [[1, 2], [3]], into byte
 * lists; writing only logs a warning.
 */
#pragma once

// "byteArrArr": as intArrArr with 8-bit elements.

#include "resources/Csv/detail/ConverterBase.h"

namespace Velmo::Csv {

class ByteArrArrConverter final : public detail::ConverterBase<std::vector<std::vector<std::uint8_t>>> {
public:
    ByteArrArrConverter() : ConverterBase("byteArrArr") {}
    CsvValue Covert2Value(std::string_view str) const override;
    void Covert2String(const CsvValue& obj, std::string& output) const override;
};

} // namespace Velmo::Csv
