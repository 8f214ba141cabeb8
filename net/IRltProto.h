#pragma once

#include <memory>
#include <vector>

#include "net/IProtocol.h"

namespace Velmo::Networking {

// A record received from a game server (native message or script message).
class IRltProto : public IProtocol {
public:
    virtual void Deal() {}
};

// The records one receive pass cut from the stream, in order; shared so that a
// main-thread delivery can hold them after the pass.
using RltProtoArray = std::vector<std::shared_ptr<IRltProto>>;

} // namespace Velmo::Networking
