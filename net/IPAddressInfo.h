#pragma once

#include <cstdint>
#include <string>

namespace Velmo::Networking {

// One entry of a server list.
struct IPAddressInfo {
    std::int32_t ServerId = 0;
    std::uint8_t Type = 0; // a ConnectType
    std::string Host;
    std::int32_t Port = 0;
    float AvgTime = 0.0f;
    std::int32_t FailCount = 0;
};

} // namespace Velmo::Networking
