#pragma once

// The socket-based WebSocket client's channel while its handshake is pending: writes
// the opening request for a HandShakeProto, and takes the server's response header
// (everything up to the first empty line; its text is not examined).

#include <string>

#include "net/IChannelHandler.h"

namespace Velmo::Networking::WebSocket2 {

class WebSocketHandShakeHandler : public IChannelHandler {
public:
    Channel* GetChannel() const override { return channel_; }
    void SetChannel(Channel* channel) override { channel_ = channel; }
    // data2: the receive ring (ByteBuffer*). Always ends the pass.
    void ServerToClient(ChannelContext& context, std::any& data1, const std::any& data2) override;
    // data1: a HandShakeProto (anything else throws); data2: the request's bytes.
    void ClientToServer(ChannelContext& context, const std::any& data1, std::any& data2) override;

    // 16 characters drawn uniformly from the base64 alphabet.
    static std::string GetRandomString();

private:
    Channel* channel_ = nullptr;
};

} // namespace Velmo::Networking::WebSocket2
