#pragma once

#include <cstdint>

#include "net/ClientOption.h"
#include "net/ConnectType.h"

namespace Velmo::Networking {

// A connection's option from the networking settings' section for its transport.
struct ClientOptionFactory {
    static ClientOption GetOption(ConnectType type, std::uint16_t reqHeartBeatId, std::uint16_t rltHeartBeatId,
                                  bool needAutoReconnect);
};

} // namespace Velmo::Networking
