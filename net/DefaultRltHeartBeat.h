#pragma once

#include "net/RltHeartBeat.h"

namespace Velmo::Networking {

// The connection front end's own registration of RltHeartBeat.
class DefaultRltHeartBeat : public RltHeartBeat {};

} // namespace Velmo::Networking
