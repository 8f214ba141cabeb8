#pragma once

#include <cstdint>

namespace Velmo::Networking {

// A game-server message: its 16-bit proto id.
class IProtocol {
public:
    virtual ~IProtocol() = default;
    virtual std::uint16_t ID() const = 0;
};

} // namespace Velmo::Networking
