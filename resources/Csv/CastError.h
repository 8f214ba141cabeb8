#pragma once

// A value of one type handed where another is required (a converter's value set on a
// field of another type, raw table data of the wrong element type).

#include <stdexcept>
#include <string>

namespace Velmo::Csv {

class CastError : public std::runtime_error {
public:
    explicit CastError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Velmo::Csv
