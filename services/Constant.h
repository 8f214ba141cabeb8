#pragma once

// The member names of an analytics batch and the bounds of a row's time.

#include <cstdint>

namespace Velmo::Logger {

struct Constant {
    static constexpr const char* DataSetKey = "dataset";
    static constexpr const char* TablesKey = "tables";
    static constexpr const char* TableNameKey = "table_name";
    static constexpr const char* DataKey = "data";
    static constexpr const char* TimeKey = "ctime";
    static constexpr const char* UuidKey = "recordId";
    // Unix seconds; a row time outside is clamped (a wrong device clock).
    static constexpr std::int64_t MinCTime = 1000000001;
    static constexpr std::int64_t MaxCTime = 9999999998;
};

} // namespace Velmo::Logger
