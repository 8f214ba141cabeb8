#pragma once

#include "net/ByteBuffer.h"
#include "net/ChannelHandler.h"
#include "net/IRltProto.h"

namespace Velmo::Networking {

// Cuts the receive buffer's whole frames into records; with none, the buffer goes on
// and nothing is delivered. Sends pass through.
class Buffer2ProtosChannelHandler : public ChannelHandler<RltProtoArray, ByteBuffer*> {
protected:
    void Server2Client(ChannelContext& context, std::optional<RltProtoArray>& data1, ByteBuffer* const& data2) override;
};

} // namespace Velmo::Networking
