#pragma once

// "floatArr": as intArr with float elements (an empty element gives 0).

#include "resources/Csv/detail/ConverterBase.h"

namespace Velmo::Csv {

class FloatArrConverter final : public detail::ConverterBase<std::vector<float>> {
public:
    FloatArrConverter() : ConverterBase("floatArr") {}
    CsvValue Covert2Value(std::string_view str) const override;
    void Covert2String(const CsvValue& obj, std::string& output) const override;
};

} // namespace Velmo::Csv
