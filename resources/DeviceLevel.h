#pragma once

// The device tier chosen from the device-level table: none until that table is read.
// (Velmo::Resources, apart from the framework's grade enumeration DeviceLevel.)

#include <optional>
#include <string>

namespace Velmo::Resources {

class DeviceLevel {
public:
    struct Record {
        std::string LevelName; // "Low", ...
    };
    inline static std::optional<Record> DeviceLevelData;
};

} // namespace Velmo::Resources
