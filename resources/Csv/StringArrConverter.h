#pragma once

// "stringArr": texts cut at '&', empty ones kept; empty gives none.

#include "resources/Csv/detail/ConverterBase.h"

namespace Velmo::Csv {

class StringArrConverter final : public detail::ConverterBase<std::vector<std::string>> {
public:
    StringArrConverter() : ConverterBase("stringArr") {}
    CsvValue Covert2Value(std::string_view str) const override;
    void Covert2String(const CsvValue& obj, std::string& output) const override;
};

} // namespace Velmo::Csv
