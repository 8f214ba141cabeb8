#pragma once

#include "net/SocketTransportSetting.h"

namespace Velmo::Networking {

// The WebSocket connections' part of the networking settings.
struct WebSocketSetting : SocketTransportSetting {};

} // namespace Velmo::Networking
