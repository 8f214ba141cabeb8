#pragma once

#include <cstdint>
#include <vector>

#include "net/ChannelHandler.h"

namespace Velmo::Networking {

// Body to frame: int32 (body length + 2), uint16 id (the context's), body; all
// little-endian. Receives pass through.
class AddHeaderChannelHandler : public ChannelHandler<std::vector<std::uint8_t>, std::vector<std::uint8_t>> {
public:
    static constexpr int PROTO_HEADER_SIZE = 4;
    static constexpr int PROTO_ID_SIZE = 2;

protected:
    void Client2Server(ChannelContext& context, const std::vector<std::uint8_t>& data1,
                       std::optional<std::vector<std::uint8_t>>& data2) override;
};

} // namespace Velmo::Networking
