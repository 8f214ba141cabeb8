#pragma once

#include <string_view>

namespace Velmo::Csv {

struct CsvUtils {
    // Invariant-culture float: none or empty gives 0 quietly; text that does not parse
    // gives 0 and the error line "CsvUtils.ParseGlobalizationFloat: Fail to parse float - " + text.
    static float ParseGlobalizationFloat(std::string_view str);
};

} // namespace Velmo::Csv
