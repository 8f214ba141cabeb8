#pragma once

// The game-server link inside WebSocket binary messages (ws:// URLs), over Boost.Beast.
// As the TCP transport, it runs on the main thread: the socket's completions are taken
// up in the engine's per-frame processing of handed-back work, so connecting, each
// message received, frame cutting and delivery run there; a host name's lookup and
// the encoding of a long script message run on an engine worker. Each received
// binary message is appended to the receive ring and cut into frames. Every failure
// sets DISCONNECTED and reaches the event handler on the main thread.

#include <memory>
#include <string>
#include <vector>

#include "net/ByteBuffer.h"
#include "net/ClientBase.h"

namespace Velmo::Networking::WebSocket {

class WebSocketClient : public ClientBase {
public:
    static constexpr int DEFAULT_BUFFER_LEN = 65536;
    // Seconds the TCP connect and the opening handshake may each take.
    static constexpr int CONNECT_TIME_OUT = 10;

    // url: "ws://name[:port]/path"; host replaces the URL's host when connecting (an
    // address chosen for it, or the name itself).
    WebSocketClient(std::string url, std::string host);
    ~WebSocketClient() override;
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // A BufferSize other than the current one reallocates the receive ring (held bytes
    // are dropped).
    void SetOption(const ClientOption& option) override;
    // Connects and performs the opening handshake; true when the link is up. A failure
    // reports ConnectFailedError; the server closing during the handshake ends it false
    // without a report.
    Engine::Task<bool> Connect() override;
    // Closes the link (after what was sent before) without an event.
    void DisConnect() override;
    void SendMessage(const IReqProto* message) override;
    std::string GetParsedIP() const override { return _parsedIP; }

    int ReceiveCapacity() const { return _byteBuffer.GetSize(); }

private:
    struct Link;

    void StartConnect(const std::shared_ptr<Link>& link, std::vector<std::string> addresses);
    void Receive(const std::shared_ptr<Link>& link);
    static void WriteNext(const std::shared_ptr<Link>& link);
    void OnClosed(const std::shared_ptr<Link>& link, const std::string& message);
    void OnError(const std::shared_ptr<Link>& link, const std::string& message);
    void Drop();
    bool Current(const std::shared_ptr<Link>& link) const { return link && link == _link; }

    std::string _url;
    std::string _host;
    std::string _parsedIP;
    int _bufferLen = DEFAULT_BUFFER_LEN;
    ByteBuffer _byteBuffer;
    std::shared_ptr<Link> _link; // the socket, its handshake and its message loop
};

} // namespace Velmo::Networking::WebSocket
