#pragma once

// The device tier chosen from the device-level table: none until that table is read.

#include <optional>
#include <string>

class DeviceLevel {
public:
    struct Record {
        std::string LevelName; // "Low", ...
    };
    inline static std::optional<Record> DeviceLevelData;
};
