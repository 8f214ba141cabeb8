#pragma once

// The game-server link inside WebSocket frames of its own over a plain TCP socket: an
// opening request of its own form, then one unmasked binary frame per message frame
// (lengths little-endian). Its channel starts with the handshake step alone and,
// once the server's response header has arrived, switches to the message steps with
// delivery through the main-thread queue. As the TCP transport it runs on the main
// thread: the socket's completions are taken up in the engine's per-frame processing
// of handed-back work; a host name's lookup and the encoding of a long script message
// run on an engine worker.

#include <memory>
#include <string>
#include <vector>

#include "net/ByteBuffer.h"
#include "net/ClientBase.h"

namespace Velmo::Networking::WebSocket2 {

class WebSocketProtoBodyHandler;

class WebSocketClient : public ClientBase {
public:
    static constexpr int DEFAULT_BUFFER_LEN = 65536;

    // path: the request target without its leading "/".
    WebSocketClient(std::string address, int port, std::string path);
    ~WebSocketClient() override;
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    void SetOption(const ClientOption& option) override;
    // Resolves, connects (addresses in order, IPv4 and IPv6) and sends the opening
    // request; true once it is sent (SHAKEHANDS). The response header makes the link
    // CONNECTED and calls OnConnectResult(true).
    Engine::Task<bool> Connect() override;
    // Sends the closing bytes FF 00 after what was sent before, then closes; no event.
    void DisConnect() override;
    void SendMessage(const IReqProto* message) override;
    std::string GetParsedIP() const override { return {}; }

    // The handshake step alone, or the message steps.
    void ResetChannel(bool waitShakeHands);
    // Called by the handshake step when the response header has arrived; the switch to
    // the message steps is made once the receive pass is over.
    void ShakeHandComplete(const std::string& response);

    int ReceiveCapacity() const { return _byteBuffer.GetSize(); }

private:
    struct Link;

    void TryConnect(const std::shared_ptr<Link>& link, std::vector<std::string> addresses, std::size_t next);
    void Receive(const std::shared_ptr<Link>& link);
    void Write(const std::shared_ptr<Link>& link, std::vector<std::uint8_t> bytes, std::uint16_t id);
    void Fail(const std::shared_ptr<Link>& link, SocketError error, const std::string& message);
    void Close();
    bool Current(const std::shared_ptr<Link>& link) const { return link && link == _link; }

    std::string _ip;
    int _port = 0;
    std::string _path;
    int _bufferLen = DEFAULT_BUFFER_LEN;
    ByteBuffer _byteBuffer;
    SocketError _socketError = SocketError::DisConnectedError;
    WebSocketProtoBodyHandler* _body = nullptr; // in the channel once the handshake is done
    bool _shakeHandsDone = false;
    std::shared_ptr<Link> _link;
};

} // namespace Velmo::Networking::WebSocket2
