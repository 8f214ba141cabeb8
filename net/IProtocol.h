#pragma once

#include <cstdint>

namespace Velmo::Networking {

// A game-server message: its 16-bit proto id (the registry sets it on the records it
// builds).
class IProtocol {
public:
    virtual ~IProtocol() = default;
    virtual std::uint16_t ID() const = 0;
    virtual void SetID(std::uint16_t id) = 0;
};

} // namespace Velmo::Networking
