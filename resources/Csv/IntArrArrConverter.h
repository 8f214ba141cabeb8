#pragma once

// "intArrArr": groups cut at '&', elements of a group at '|'; empty gives none; never written (warning).

#include "resources/Csv/detail/ConverterBase.h"

namespace Velmo::Csv {

class IntArrArrConverter final : public detail::ConverterBase<std::vector<std::vector<std::int32_t>>> {
public:
    IntArrArrConverter() : ConverterBase("intArrArr") {}
    CsvValue Covert2Value(std::string_view str) const override;
    void Covert2String(const CsvValue& obj, std::string& output) const override;
};

} // namespace Velmo::Csv
