#pragma once

// Selects the wire form with a 32-bit byte count for a text (the plain form counts
// in 16 bits).

#include <string>

namespace Velmo::Core::Tools {

struct BigString {
    std::string Value;
    bool operator==(const BigString&) const = default;
};

} // namespace Velmo::Core::Tools
