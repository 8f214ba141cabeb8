#pragma once

#include <cstdint>

namespace Velmo::Networking {

// SHAKEHANDS: the TCP link is up and a WebSocket handshake is pending.
enum class NetworkState : std::int32_t { CONNECTED = 0, DISCONNECTED = 1, CONNECTING = 2, SHAKEHANDS = 3 };

} // namespace Velmo::Networking
