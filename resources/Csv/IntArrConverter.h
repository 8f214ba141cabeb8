#pragma once

// "intArr": elements cut at '&' (empty ones kept, and failing); empty gives none; written joined by '&'.

#include "resources/Csv/detail/ConverterBase.h"

namespace Velmo::Csv {

class IntArrConverter final : public detail::ConverterBase<std::vector<std::int32_t>> {
public:
    IntArrConverter() : ConverterBase("intArr") {}
    CsvValue Covert2Value(std::string_view str) const override;
    void Covert2String(const CsvValue& obj, std::string& output) const override;
};

} // namespace Velmo::Csv
