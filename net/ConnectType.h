/*
 * Numbers the transports: socket kinds from 0, HTTP kinds from 100.
 */
#pragma once

#include <cstdint>

namespace Velmo::Networking {

enum class ConnectType : std::uint8_t { Kcp = 0, Tcp = 1, WebSocket = 2, Http = 100, Https = 101 };

} // namespace Velmo::Networking
