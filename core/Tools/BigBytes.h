#pragma once

// Selects the wire form with a 32-bit count for raw bytes.

#include <cstdint>
#include <vector>

namespace Velmo::Core::Tools {

struct BigBytes {
    std::vector<std::uint8_t> Value;
    bool operator==(const BigBytes&) const = default;
};

} // namespace Velmo::Core::Tools
