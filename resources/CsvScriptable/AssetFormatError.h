#pragma once

// A table asset whose persisted form is unusable: the message names the column
// ("ints[0] \"ID\"") and the field.

#include <stdexcept>
#include <string>

namespace Velmo::CsvScriptable {

class AssetFormatError : public std::runtime_error {
public:
    explicit AssetFormatError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Velmo::CsvScriptable
