#pragma once

// An ad request of the mobile ads SDK: the network extras sent with it ("npa",
// "rdp", ...).

#include <map>
#include <string>

namespace Sdk {

struct AdRequest {
    std::map<std::string, std::string> extras;
};

} // namespace Sdk
