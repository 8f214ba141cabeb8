#pragma once

// The game-server link over one TCP connection. Everything runs on the thread that
// calls it, the main thread: the socket's completions are taken up in the engine's
// per-frame processing of handed-back work, so the receive loop, frame cutting and
// delivery run there too, one read at a time. Only a host name's lookup and the
// encoding of a long script message run on an engine worker, and come back the same
// way. Every failure sets DISCONNECTED and reaches the event handler on the main
// thread through NetworkUpdate.

#include <memory>
#include <string>
#include <vector>

#include "net/ByteBuffer.h"
#include "net/ClientBase.h"
#include "net/SocketError.h"

namespace Velmo::Networking::Tcp {

class TcpClient : public ClientBase {
public:
    static constexpr int DEFAULT_BUFFER_LEN = 65536;

    TcpClient(std::string address, int port);
    ~TcpClient() override;
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // A BufferSize other than the current one reallocates both buffers (held bytes are
    // dropped).
    void SetOption(const ClientOption& option) override;
    // Resolves, connects (addresses in order) and starts the receive loop; true when
    // connected. No time limit of its own: the system's connect attempt ends by itself.
    Engine::Task<bool> Connect() override;
    // Closes the link without an event; a pending Connect ends false.
    void DisConnect() override;
    void SendMessage(const IReqProto* message) override;
    std::string GetParsedIP() const override { return _parsedIP; }

    void HandleException(SocketError error, const std::string& message);

    // The receive ring's capacity (twice the buffer length).
    int ReceiveCapacity() const { return _byteBuffer.GetSize(); }

private:
    struct Link;

    void StartConnect(std::shared_ptr<Link> link, std::vector<std::string> addresses);
    void Receive(std::shared_ptr<Link> link);
    void Write(const std::shared_ptr<Link>& link, std::vector<std::uint8_t> bytes, std::uint16_t id);
    // Reports and closes the link: the stream cannot go on.
    void Fail(const std::shared_ptr<Link>& link, SocketError error, const std::string& message);
    void Close();
    bool Current(const std::shared_ptr<Link>& link) const { return link && link == _link; }

    std::string _ip;
    int _port = 0;
    std::string _parsedIP;
    int _bufferLen = DEFAULT_BUFFER_LEN;
    ByteBuffer _byteBuffer;
    SocketError _socketError = SocketError::DisConnectedError;
    std::shared_ptr<Link> _link; // socket, stream and receive loop of one connection
};

} // namespace Velmo::Networking::Tcp
