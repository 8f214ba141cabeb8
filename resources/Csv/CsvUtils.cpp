/*
 * Hands float parsing straight to the detail function, adding no checks itself.
 */
#include "resources/Csv/CsvUtils.h"

#include "resources/Csv/detail/CellParse.h"

namespace Velmo::Csv {

float CsvUtils::ParseGlobalizationFloat(std::string_view str) {
    return detail::ParseGlobalizationFloat(str);
}

} // namespace Velmo::Csv
