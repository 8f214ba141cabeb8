#pragma once

// An error of the mobile ads SDK: a load error carries its domain and the response
// text, a show error only message and code.

#include <string>

namespace Sdk {

struct AdError {
    int code = 0;
    std::string domain;
    std::string message;
    std::string responseInfo;

    std::string ToString() const {
        return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain;
    }
};

} // namespace Sdk
