#pragma once

#include "net/SocketTransportSetting.h"

namespace Velmo::Networking {

// The TCP connections' part of the networking settings.
struct TcpSetting : SocketTransportSetting {};

} // namespace Velmo::Networking
