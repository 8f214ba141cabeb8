#pragma once

// "float": invariant-culture float (CsvUtils.ParseGlobalizationFloat): text that is not one gives 0 and its error line;
// written shortest round-trip.

#include "resources/Csv/detail/ConverterBase.h"

namespace Velmo::Csv {

class FloatConverter final : public detail::ConverterBase<float> {
public:
    FloatConverter() : ConverterBase("float") {}
    CsvValue Covert2Value(std::string_view str) const override;
    void Covert2String(const CsvValue& obj, std::string& output) const override;
};

} // namespace Velmo::Csv
