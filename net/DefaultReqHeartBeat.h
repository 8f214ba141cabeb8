#pragma once

#include "net/ReqHeartBeat.h"

namespace Velmo::Networking {

// The connection front end's own registration of ReqHeartBeat.
class DefaultReqHeartBeat : public ReqHeartBeat {};

} // namespace Velmo::Networking
