#pragma once

// A Java exception as the bridges see it: what a failing call into the app's Java
// side throws.

#include <stdexcept>

namespace Native {

class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Native
