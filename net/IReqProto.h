#pragma once

#include "net/IProtocol.h"

namespace Velmo::Networking {

// A record sent to a game server.
class IReqProto : public IProtocol {};

} // namespace Velmo::Networking
