#pragma once

// An argument failure of table code: the message and the name of the argument it
// concerns, kept apart ("invalid enum value", "te"). what() joins them.

#include <stdexcept>
#include <string>

namespace Velmo::Csv {

class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(std::string message, std::string paramName)
        : std::invalid_argument(message + " (parameter '" + paramName + "')"), message_(std::move(message)),
          paramName_(std::move(paramName)) {}

    const std::string& Message() const { return message_; }
    const std::string& ParamName() const { return paramName_; }

private:
    std::string message_;
    std::string paramName_;
};

} // namespace Velmo::Csv
