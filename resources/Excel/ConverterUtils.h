#pragma once

#include <string_view>

namespace Velmo::Excel {

struct ConverterUtils {
    // As CsvUtils.ParseGlobalizationFloat, the same error line included.
    static float ParseGlobalizationFloat(std::string_view str);
};

} // namespace Velmo::Excel
