#pragma once

#include "net/ReqServerPing.h"

namespace Velmo::Networking {

// The connection front end's own registration of ReqServerPing.
class DefaultReqServerPing : public ReqServerPing {};

} // namespace Velmo::Networking
