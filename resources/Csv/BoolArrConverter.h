#pragma once

// "boolArr": as intArr, each element true when not 0; written "1"/"0" joined by '&'.

#include "resources/Csv/detail/ConverterBase.h"

namespace Velmo::Csv {

class BoolArrConverter final : public detail::ConverterBase<std::vector<bool>> {
public:
    BoolArrConverter() : ConverterBase("boolArr") {}
    CsvValue Covert2Value(std::string_view str) const override;
    void Covert2String(const CsvValue& obj, std::string& output) const override;
};

} // namespace Velmo::Csv
