#pragma once

#include <any>

#include "net/ChannelHandler.h"
#include "net/IRltProto.h"

namespace Velmo::Networking {

// Queues one main-thread action (NetworkUpdate) that delivers a pass's records, when
// the channel still exists then. Sends pass through.
class ProtoDistributeToMainQueueHandler : public ChannelHandler<std::any, RltProtoArray> {
protected:
    void Server2Client(ChannelContext& context, std::optional<std::any>& data1, const RltProtoArray& data2) override;
};

} // namespace Velmo::Networking
