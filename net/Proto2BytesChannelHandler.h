#pragma once

#include <cstdint>
#include <vector>

#include "net/ChannelHandler.h"
#include "net/IProtocol.h"

namespace Velmo::Networking {

// Record to body bytes through the message registry; sets the context's Id. A script
// id whose record is not a script message gives null. Receives pass through.
class Proto2BytesChannelHandler : public ChannelHandler<const IProtocol*, std::vector<std::uint8_t>> {
protected:
    void Client2Server(ChannelContext& context, const IProtocol* const& data1,
                       std::optional<std::vector<std::uint8_t>>& data2) override;
};

} // namespace Velmo::Networking
