#pragma once

#include <string>

namespace Velmo::Networking {

// An address (text form) and a port.
struct IPEndPoint {
    std::string Address;
    int Port = 0;
};

} // namespace Velmo::Networking
