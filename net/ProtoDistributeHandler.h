#pragma once

#include <any>

#include "net/ChannelHandler.h"
#include "net/IRltProto.h"

namespace Velmo::Networking {

// Delivers each received record to the client's event handler at once, where the
// transport receives: script messages to OnReceiveLuaMessage, the others to
// OnReceiveMessage. Sends pass through.
class ProtoDistributeHandler : public ChannelHandler<std::any, RltProtoArray> {
public:
    // Records in order; skipped when the channel, its client or the handler is missing.
    static void Deliver(Channel* channel, const RltProtoArray& records);

protected:
    void Server2Client(ChannelContext& context, std::optional<std::any>& data1, const RltProtoArray& data2) override;
};

} // namespace Velmo::Networking
