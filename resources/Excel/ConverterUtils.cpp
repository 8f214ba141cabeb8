/*
 * Forwards to the CSV cell parser, so both table formats read floats alike.
 */
#include "resources/Excel/ConverterUtils.h"

#include "resources/Csv/detail/CellParse.h"

namespace Velmo::Excel {

float ConverterUtils::ParseGlobalizationFloat(std::string_view str) {
    return Csv::detail::ParseGlobalizationFloat(str);
}

} // namespace Velmo::Excel
