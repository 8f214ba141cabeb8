#pragma once

#include <cstdint>
#include <string>

#include "net/IReqProto.h"

namespace Velmo::Networking::WebSocket2 {

// The record that makes the handshake handler write the opening request.
class HandShakeProto : public IReqProto {
public:
    std::uint16_t ID() const override { return id_; }
    void SetID(std::uint16_t id) override { id_ = id; }

    std::string Host;
    std::string Path;

private:
    std::uint16_t id_ = 0;
};

} // namespace Velmo::Networking::WebSocket2
