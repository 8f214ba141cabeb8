#pragma once

// A lookup of a key that a table or map does not hold (a row type never loaded, a
// missing "ID" column).

#include <stdexcept>
#include <string>

namespace Velmo::Csv {

class KeyNotFoundError : public std::out_of_range {
public:
    explicit KeyNotFoundError(const std::string& message) : std::out_of_range(message) {}
};

} // namespace Velmo::Csv
