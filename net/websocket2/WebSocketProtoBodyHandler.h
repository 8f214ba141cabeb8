#pragma once

// The socket-based WebSocket client's outermost step once the handshake is done:
// frames go out as one binary WebSocket frame each (0x82, the length in 1, 1 + 2 or
// 1 + 8 bytes, little-endian, no mask), and each received WebSocket frame's payload
// (unmasked when the server masked it) is handed on to frame cutting. A control frame
// from the server closes the link.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/ByteBuffer.h"
#include "net/IChannelHandler.h"

namespace Velmo::Networking::WebSocket2 {

class WebSocketProtoBodyHandler : public IChannelHandler {
public:
    explicit WebSocketProtoBodyHandler(int bufferSize) : bufferSize_(bufferSize) {}

    Channel* GetChannel() const override { return channel_; }
    void SetChannel(Channel* channel) override { channel_ = channel; }
    // data2: the receive ring (ByteBuffer*). Takes one whole WebSocket frame if held and
    // hands its payload on (data1); otherwise ends the pass and waits for more bytes.
    void ServerToClient(ChannelContext& context, std::any& data1, const std::any& data2) override;
    // data1: framed bytes; data2: the WebSocket frame around them.
    void ClientToServer(ChannelContext& context, const std::any& data1, std::any& data2) override;

    // Why the stream cannot go on (a WebSocket frame longer than the buffers hold, or a
    // frame error of the payloads); empty while it is sound.
    std::string FrameError() const;

private:
    Channel* channel_ = nullptr;
    int bufferSize_;
    std::unique_ptr<ByteBuffer> _goNextBuffer; // payloads handed on to frame cutting
    std::array<std::uint8_t, 4> _maskKey{};
    std::string error_;
};

} // namespace Velmo::Networking::WebSocket2
