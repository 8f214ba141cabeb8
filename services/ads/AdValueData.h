#pragma once

// One paid impression in the per-user value file.

#include <cstdint>

struct AdValueData {
    std::int64_t Value = 0;
    int ValueK = 0;
    int Seq = 0;
    bool operator==(const AdValueData&) const = default;
};
