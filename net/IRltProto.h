#pragma once

#include <cstdint>

namespace Velmo::Networking {

// A record received from a game server (native message or script message).
class IRltProto {
public:
    virtual ~IRltProto() = default;
    virtual std::uint16_t ID() const = 0;
};

} // namespace Velmo::Networking
