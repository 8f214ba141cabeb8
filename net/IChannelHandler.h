#pragma once

#include <any>

#include "net/ChannelContext.h"

namespace Velmo::Networking {

class Channel;

// One step of a channel. Data are untyped: an empty value is null.
class IChannelHandler {
public:
    virtual ~IChannelHandler() = default;
    virtual Channel* GetChannel() const = 0;
    virtual void SetChannel(Channel* channel) = 0;
    virtual void ServerToClient(ChannelContext& context, std::any& data1, const std::any& data2) = 0;
    virtual void ClientToServer(ChannelContext& context, const std::any& data1, std::any& data2) = 0;
};

} // namespace Velmo::Networking
