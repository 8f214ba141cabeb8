#pragma once

// Cell text that a converter cannot read: not a number, out of the type's range, an
// empty array element of an integer array.

#include <stdexcept>
#include <string>

namespace Velmo::Csv {

class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Velmo::Csv
