#pragma once

#include "net/RltServerPing.h"

namespace Velmo::Networking {

// The connection front end's own registration of RltServerPing.
class DefaultRltServerPing : public RltServerPing {};

} // namespace Velmo::Networking
